// System: a service that takes part in the frame (input, physics, audio, drawing, …).
//
// The engine calls the hooks of its systems in the order they were added. Systems are owned by the engine and
// outlive the scene's objects (the scene is cleared before any system is destroyed).
#pragma once

namespace snoot {

class Engine;

class System {
  public:
    virtual ~System() = default;
    // Step 1 of the frame: sample input.
    virtual void BeginFrame(Engine&, double /*dt*/) {}
    // Step 3, after every component's FixedUpdate: the physics step and its contact messages.
    virtual void FixedStep(Engine&, float /*fixedDt*/) {}
    // Step 7, after destructions: draw (and present, in the window).
    virtual void Render(Engine&) {}
    // Before the scene is cleared at shutdown.
    virtual void Shutdown(Engine&) {}
};

}  // namespace snoot
