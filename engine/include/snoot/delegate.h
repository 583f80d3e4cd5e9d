// Delegate: a callable with an identity, so that unsubscribing finds "the same callback".
//
// Two delegates are equal when they call the same function on the same target object:
//   Bind<&Nose::OnEnd>(this) == Bind<&Nose::OnEnd>(this)   (same member function, same object)
//   Bind<&Nose::OnEnd>(this) != Bind<&Nose::OnEnd>(other)
// A delegate made from a lambda or other callable gets a fresh identity; its copies share it. To let a lambda
// be unsubscribed later, keep the delegate (or give it an explicit target and key with Delegate::Keyed).
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace snoot {

namespace internal {
// One distinct address per bound function: the function's identity inside a delegate.
template <auto F>
struct FunctionKey {
    static inline const char key = 0;
};
inline const void* FreshKey() {
    // Distinct, never-dereferenced values above any real address range used by FunctionKey statics.
    static std::uintptr_t next = 1;
    return reinterpret_cast<const void*>(~std::uintptr_t{0} - (next++));
}
}  // namespace internal

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;

    // A fresh identity: equal only to copies of itself.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& f) : _fn(std::forward<F>(f)), _target(nullptr), _key(internal::FreshKey()) {}

    // An explicit identity: equal to every delegate with the same target and key.
    template <class F>
    static Delegate Keyed(const void* target, const void* key, F&& f) {
        Delegate d;
        d._fn = std::forward<F>(f);
        d._target = target;
        d._key = key;
        return d;
    }

    R operator()(Args... args) const { return _fn(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool operator==(const Delegate& o) const { return _key == o._key && _target == o._target; }
    const void* Target() const { return _target; }

  private:
    std::function<R(Args...)> _fn;
    const void* _target = nullptr;
    const void* _key = nullptr;
};

namespace internal {
template <class M>
struct MemberTraits;
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Sig = R(A...);
};
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...) const> {
    using Class = const C;
    using Sig = R(A...);
};
template <class F>
struct FreeTraits;
template <class R, class... A>
struct FreeTraits<R (*)(A...)> {
    using Sig = R(A...);
};
}  // namespace internal

// A delegate calling member function M on obj; identity = (obj, M).
template <auto M, class C>
auto Bind(C* obj) {
    using Traits = internal::MemberTraits<decltype(M)>;
    using D = Delegate<typename Traits::Sig>;
    return D::Keyed(static_cast<const void*>(obj), &internal::FunctionKey<M>::key,
                    [obj](auto&&... args) { return (obj->*M)(std::forward<decltype(args)>(args)...); });
}

// A delegate calling free function F; identity = F.
template <auto F>
auto Bind() {
    using D = Delegate<typename internal::FreeTraits<decltype(F)>::Sig>;
    return D::Keyed(nullptr, &internal::FunctionKey<F>::key,
                    [](auto&&... args) { return F(std::forward<decltype(args)>(args)...); });
}

}  // namespace snoot
