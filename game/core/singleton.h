// Singleton<T>: the component base of every scene-wide controller; T derives from Singleton<T>.
//
// One registered instance per T, kept in a static weak handle (Ref<T>): a destroyed instance counts as none.
// Instance() returns the registered live instance at once — one static read and a liveness test, no search,
// no allocation. Only while none is registered does it search the current engine's scene for the first T on
// an object active in the hierarchy; it registers what it finds and calls AwakeSingletone on it, or writes
// the error line "Singleton of type <Ns.Class> not contains in scene" (the name is T::kTypeName) and yields
// an empty handle — dereferencing that handle stops the program with a message instead of touching freed
// memory.
//
// Registration is Singleton's own creation step (Awake): the first T created registers and gets
// AwakeSingletone; a T already registered by an earlier lookup does nothing; a newcomer while the registered
// instance sits on or under a GlobalObject stays silently unregistered; any other newcomer logs
// "Dublicated singleton instance T" (literally T; the newcomer is the line's context) and keeps running
// unregistered.
//
// That creation step is not chained: a derived class that declares its own Awake replaces it (Awake is
// private here, so the derived class cannot call it either). Such a singleton is registered only by its first
// lookup and never gets the duplicate check.
//
// InitSingletone is a hook for derived classes that nothing here calls; the base throws NotImplementedError.
// Main thread only; no locking.
#pragma once

#include <stdexcept>
#include <string>

#include <snoot/component.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/log.h>
#include <snoot/object.h>
#include <snoot/scene.h>

#include "game/core/global_object.h"

namespace Core {

// A hook that a class was expected to override and did not (a programmer error).
class NotImplementedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

template <class T>
class Singleton : public snoot::Component {
  public:
    // The registered live instance, or the result of a scene search (see the header note). The reference is
    // to the registry slot itself: copy it to keep the instance found now.
    static const snoot::Ref<T>& Instance() {
        if (_instance) return _instance;
        return Search();
    }
    // Whether a live instance is registered; never searches.
    static bool InstanceIsNotNull() { return static_cast<bool>(_instance); }

  protected:
    Singleton() = default;

    // Called once on the instance at the moment it becomes registered. The base does nothing.
    virtual void AwakeSingletone() {}
    // An initialisation hook for derived classes; Singleton never calls it. The base fails.
    virtual void InitSingletone() {
        throw NotImplementedError("InitSingletone is not implemented by " + std::string(T::kTypeName));
    }

  private:
    static const snoot::Ref<T>& Search() {
        T* found = snoot::Engine::Current().GetScene().template FindFirstObjectOfType<T>();
        _instance = snoot::Ref<T>(found);
        if (!found) {
            snoot::LogError("Singleton of type " + std::string(T::kTypeName) + " not contains in scene");
            return _instance;
        }
        static_cast<Singleton&>(*found).AwakeSingletone();
        return _instance;
    }

    void Awake() override {
        if (!_instance) {
            // The first T on this object is this one unless the object carries two of them.
            _instance = snoot::Ref<T>(GetGameObject().template GetComponent<T>());
            AwakeSingletone();
            return;
        }
        if (static_cast<Singleton*>(_instance.Get()) == this) return;  // registered by an earlier lookup
        if (_instance->GetGameObject().template GetComponentInParent<GlobalObject>()) return;
        snoot::LogError("Dublicated singleton instance T", this);
    }

    static inline snoot::Ref<T> _instance;
};

}  // namespace Core
