/*
 * Drives the game frame by frame and ends it. Frame advances the clocks, then runs starts, fixed
 * steps, updates, timers and tweens, late updates, destroys, a pending scene load and rendering,
 * in that order. Shutdown and Abandon are two ways to end, and whichever comes first turns the
 * other and later frames into no-ops.
 */
#include <snoot/engine.h>

#include <cstdio>
#include <cstdlib>

#include <snoot/prefs_store.h>

namespace snoot {

namespace {
Engine* gCurrent = nullptr;  // the engine of this program (the one global of the engine layer)
}

Engine::Engine(EngineConfig config) : _config(config), _random(config.seed) {
    _time.fixedDeltaTime = config.fixedStep;
    // Remembered so the destructor can make the earlier engine current again.
    _previous = gCurrent;
    gCurrent = this;
    _scene = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    Shutdown();
    // The scene goes before the systems, so they still exist while its objects are destroyed.
    _scene.reset();
    _systems.clear();
    if (gCurrent == this) gCurrent = _previous;
}

Engine& Engine::Current() {
    if (!gCurrent) {
        std::fputs("snoot: no engine exists\n", stderr);
        std::abort();
    }
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

PrefsStore& Engine::Prefs() {
    if (!_prefs) _prefs = MakeMemoryPrefsStore();
    return *_prefs;
}

void Engine::SetPrefs(std::unique_ptr<PrefsStore> store) {
    _prefs = std::move(store);
}

void Engine::SetTextScale(float scale) {
    scale = scale < 0.5f ? 0.5f : scale > 3 ? 3 : scale;
    // Unpinned even when the clamped scale equals the present one; the generation grows only on a
    // real change.
    _textScalePinned = false;
    if (scale == _textScale) return;
    _textScale = scale;
    ++_textScaleGeneration;
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    for (auto& s : _systems) s->Shutdown(*this);
    _scene->Clear();
    _timers.Clear();
    _tweens.Clear();
}

// Unlike Shutdown, this calls no system's Shutdown and discards the scene instead of clearing it.
void Engine::Abandon() {
    if (_shutDown) return;
    _shutDown = true;
    _timers.Clear();
    _tweens.Clear();
    _scene->Discard();
}

double Engine::StepFraction() const {
    if (_config.fixedStep <= 0) return 1;
    double f = _accumulator / _config.fixedStep;
    // The tolerance in Frame can leave the accumulator a hair below 0, hence the lower clamp.
    return f < 0 ? 0 : f > 1 ? 1 : f;
}

void Engine::Frame(double dt) {
    if (_shutDown) return;
    // A long stall counts as one frame of maxFrameTime, which bounds the fixed steps that follow.
    if (dt > _config.maxFrameTime) dt = _config.maxFrameTime;
    if (dt < 0) dt = 0;
    Scene& scene = *_scene;
    scene._inFrame = true;
    _time.unpausedTime += dt;
    const bool still = _paused || _inBackground;
    // While still, unpausedTime has already moved on and updates run with a zero delta, but fixed
    // steps, timers and tweens wait.
    if (still) dt = 0;
    _time.time += dt;
    _time.deltaTime = static_cast<float>(dt);
    _timers.SetNow(_time.time);

    for (auto& s : _systems) s->BeginFrame(*this, dt);
    scene.RunStarts();

    // A tiny tolerance keeps 1/60-second frames from losing a step to rounding (five steps per six frames).
    _accumulator += dt;
    const double fixed = _config.fixedStep;
    while (!still && _accumulator + 1e-9 >= fixed) {
        _accumulator -= fixed;
        _time.inFixedStep = true;
        _time.deltaTime = static_cast<float>(fixed);
        scene.RunFixedUpdate();
        for (auto& s : _systems) s->FixedStep(*this, static_cast<float>(fixed));
        _time.inFixedStep = false;
    }
    _time.deltaTime = static_cast<float>(dt);

    scene.RunUpdate();
    if (!still) {
        _timers.Advance(_time.time);
        _tweens.Advance(static_cast<float>(dt));
    }
    scene.RunLateUpdate();
    scene.ProcessDestroys();
    scene._inFrame = false;
    scene.RunPendingLoad();
    for (auto& s : _systems) s->Render(*this);
    ++_time.frameCount;
}

void Destroy(GameObject* object) {
    if (object) object->GetScene().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->GetGameObject().GetScene().Destroy(component);
}

}  // namespace snoot
