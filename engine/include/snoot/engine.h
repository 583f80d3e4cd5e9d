// Engine: the one object a program makes. It owns the scene, the clock, timers, tweens, the log, the random
// source, the preferences store and the systems, and runs the frame.
//
// Engine::Frame(dt):
//   1. systems sample input;  2. Start for components not started yet;
//   3. fixed steps while the accumulator holds one: FixedUpdate for all, then the systems' fixed step
//      (physics and its contact messages); inside a fixed step the frame time is the fixed step;
//   4. Update;  5. due timers fire, then frame timers;  6. tweens advance and complete;
//   7. LateUpdate, deferred destructions (and a pending scene load), systems render.
// While paused (SetPaused) or in the background, steps 3, 5 and 6 are skipped and no game time passes.
// Engine::Current() is the engine of this program (tests make one per test; the latest made is current).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <snoot/character_art.h>
#include <snoot/log.h>
#include <snoot/random.h>
#include <snoot/scene.h>
#include <snoot/system.h>
#include <snoot/timers.h>
#include <snoot/translation.h>
#include <snoot/tweens.h>

namespace snoot {

class PrefsStore;

struct EngineConfig {
    float fixedStep = 0.02f;
    float maxFrameTime = 0.1f;  // longer frames are cut to this (a stalled window must not explode physics)
    uint64_t seed = 12345;
};

struct Time {
    double time = 0;      // game seconds at the start of the current frame (the timers' clock)
    float deltaTime = 0;  // the frame time; the fixed step inside a fixed step
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;  // frames completed
    bool inFixedStep = false;
    // Seconds since the start that go on while the game clock is paused: scripts and run limits use it.
    double unpausedTime = 0;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Frame(double dt);
    // Destroys the scene (every OnDisable/OnDestroy runs) while the systems and the store still exist.
    void Shutdown();
    // Stops as an app killed by the system would: no hook of any component runs any more (no final save);
    // the objects are freed without their OnDisable/OnDestroy.
    void Abandon();

    Scene& GetScene() { return *_scene; }
    const Time& GetTime() const { return _time; }
    Timers& GetTimers() { return _timers; }
    Tweens& GetTweens() { return _tweens; }
    Log& GetLog() { return _log; }
    Random& GetRandom() { return _random; }
    // How each character kind is drawn; the game registers its artists here.
    CharacterArtists& Characters() { return _characters; }

    // The language texts are shown in, and its catalogues.
    Translator& Texts() { return _texts; }
    const Translator& Texts() const { return _texts; }
    // How much larger than written every text is drawn (1, 1.25, 1.5): a player's text size. A text that
    // would then leave its box wraps, or shrinks as far as it must (UiText::Fitted).
    float TextScale() const { return _textScale; }
    void SetTextScale(float scale);
    bool IsTextScalePinned() const { return _textScalePinned; }
    void PinTextScale(float scale) {
        SetTextScale(scale);
        _textScalePinned = true;
    }
    // Changes whenever the language or the text scale does: drawn texts measured before are measured again.
    uint64_t TextGeneration() const { return _texts.Generation() * 1000003u + _textScaleGeneration; }

    // The preferences store; an in-memory one until the program sets another.
    PrefsStore& Prefs();
    void SetPrefs(std::unique_ptr<PrefsStore> store);

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        _systems.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // A paused game clock: frames still sample input, run Start, Update and LateUpdate (with a frame time
    // of 0) and draw, so a pause panel works; game time, physics, timers and tweens stand still.
    void SetPaused(bool paused) { _paused = paused; }
    bool IsPaused() const { return _paused; }
    // The window is not in front (its focus lost, or minimised): the game clock stands still as when
    // paused, apart from the game's own pause, and the game may show its pause panel.
    void SetInBackground(bool inBackground) { _inBackground = inBackground; }
    bool InBackground() const { return _inBackground; }

    // How far the clock has got into the next fixed step, from 0 to 1: a frame drawn now shows moving
    // bodies that far between their last two steps.
    double StepFraction() const;

    // Target frame rate asked for by the game (the window honours it; headless ignores it).
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  private:
    EngineConfig _config;
    Time _time;
    double _accumulator = 0;
    Log _log;
    Random _random;
    Timers _timers;
    Tweens _tweens;
    CharacterArtists _characters;
    Translator _texts;
    float _textScale = 1;
    bool _textScalePinned = false;
    uint64_t _textScaleGeneration = 0;
    std::unique_ptr<PrefsStore> _prefs;
    std::vector<std::unique_ptr<System>> _systems;
    std::unique_ptr<Scene> _scene;
    Engine* _previous = nullptr;
    bool _shutDown = false;
    bool _paused = false;
    bool _inBackground = false;
    int _targetFrameRate = 60;
};

// Convenience for component code: destroy through the object's own scene (deferred to the end of the frame).
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace snoot
