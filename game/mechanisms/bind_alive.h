// BindAlive: a delegate calling a member function of a component only while that component still exists.
// The level's devices subscribe to longer-lived events (a rod, a rope, a hook, the end-of-level broadcast)
// and never unsubscribe; with BindAlive a device destroyed first is simply skipped instead of called through
// a dangling pointer. Identity is (component, member function), so BindAlive<&C::M>(c) also unsubscribes.
#pragma once

#include <snoot/delegate.h>
#include <snoot/object.h>

namespace Level {

namespace detail {
template <auto M>
struct AliveKey {
    static inline const char key = 0;
};
template <class M>
struct MemberSignature;
template <class C, class... A>
struct MemberSignature<void (C::*)(A...)> {
    using Delegate = snoot::Delegate<void(A...)>;
};
}  // namespace detail

template <auto M, class C>
auto BindAlive(C* component) {
    using D = typename detail::MemberSignature<decltype(M)>::Delegate;
    snoot::Ref<C> alive(component);
    return D::Keyed(static_cast<const void*>(component), &detail::AliveKey<M>::key, [alive](auto... args) {
        if (C* c = alive.Get()) (c->*M)(args...);
    });
}

}  // namespace Level
