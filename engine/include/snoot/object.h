// Object and Ref: the base of every scene thing, and the weak handle that tests false once it is destroyed.
//
// Every GameObject and Component derives from Object. A Ref<T> never dangles: it holds a shared life token
// that the Object clears in its destructor, so Get() returns nullptr (and the Ref tests false) from the
// moment the thing is really destroyed — at the end of the frame in which Destroy was asked for, not earlier.
// Dereferencing a dead Ref is a programmer error and stops the program with a message.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace snoot {

class Object;

namespace internal {
struct LifeToken {
    Object* object = nullptr;
};
[[noreturn]] void FatalDeadRef();
}  // namespace internal

class Object {
  public:
    Object() : _life(std::make_shared<internal::LifeToken>(internal::LifeToken{this})) {}
    virtual ~Object() { _life->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<internal::LifeToken>& LifeToken() const { return _life; }

  private:
    std::shared_ptr<internal::LifeToken> _life;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* thing) : _ptr(thing) {
        if (thing) _life = static_cast<const Object*>(thing)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Get()) {
        if (_ptr) _life = static_cast<const Object*>(_ptr)->LifeToken();
    }

    // The thing, or nullptr once it has been destroyed (or if the Ref is empty).
    T* Get() const { return (_life && _life->object) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) internal::FatalDeadRef();
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    // Compares what the handles refer to now: two handles to destroyed things are equal (both "none").
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    T* _ptr = nullptr;
    std::shared_ptr<internal::LifeToken> _life;
};

}  // namespace snoot
