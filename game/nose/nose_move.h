// NoseMove: the player's nose. While the joystick is held it first places the scripted start poses, one per
// physics step, then turns towards the stick and advances at `speed`, offering each new tip position to the
// trail (LineRenderDrawer on the same object). When the stick is let go, a contact asks for it, the dog falls
// or the level ends, ReturnNose starts a walk back: every `returnSpeed` seconds the tip jumps two recorded
// points back, and when at most one is left the nose snaps to its resting pose with an empty line (on the
// dog: a dog that fell takes its nose along). The walk that follows the end of a level (the last return)
// hides the nose model and lets the dog cheer or cry as the first end of the level decided.
//
// Lives on the nose's scene object with its LineRenderDrawer and Rigidbody. Every physics step does constant
// work whatever the trail's length. The return timer is bound to this object: it stops for good when the
// object goes inactive (NoseReturned then stays true). Subscribes to the end-of-level broadcast before its
// first frame and unsubscribes when destroyed.
#pragma once

#include <vector>

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/input.h>
#include <snoot/physics.h>
#include <snoot/reflect.h>
#include <snoot/timers.h>

namespace Level {

class AnimationController;
class GlobalSoundManager;
class LevelGlobalStateController;
class LineRenderDrawer;

class NoseMove final : public snoot::Component {
    SNOOT_COMPONENT("Level.NoseMove")
  public:
    // True from the start of a return until its walk ends: the nose then neither moves nor reacts to
    // contacts.
    bool NoseReturned() const { return _noseReturned; }

    snoot::Ref<snoot::GameObject> moveObject;  // steered and walked
    snoot::Ref<snoot::GameObject> model;       // hidden at the end of a last return
    float speed = 0;                           // world units per second
    float angleFactor = 0;                     // per second: share of the remaining turn taken per step
    float returnSpeed = 0.02f;                 // seconds per walk step
    snoot::Ref<snoot::AudioSource> audioSource;
    snoot::AssetRef<snoot::AudioClip> audioClip;  // the first-move sound
    snoot::Ref<AnimationController> dogAnimationController;
    std::vector<snoot::Vec3>
        startNosePoses;  // local positions of moveObject, one per step at a stretch's start

    // Starts a walk back along the trail, replacing a walk in progress. `lastReturn` marks the final return
    // of a level: its end hides the model and sets the dog's joy or cry.
    void ReturnNose(bool lastReturn);

    bool CanMove() const { return _canMove; }
    int StartNosePoseIterations() const { return _startNosePoseIterations; }
    snoot::Vec3 ReturnPoint() const { return _returnPoint; }

    static void Describe(snoot::Fields<NoseMove>& f);

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    snoot::ScopedConnection _endLink;  // the end of the level, heard while the nose lives
    void Steer(snoot::Transform& mover, float dt);
    void WalkStep(bool lastReturn);
    void DeactivateNose();
    void ReturnNoseHole(bool isWin);
    void SetKinematic(bool kinematic);
    void PlayNoseMoveSound();

    bool _noseReturned = false;
    snoot::Ref<LineRenderDrawer> _drawer;
    snoot::Ref<snoot::Joystick> _joystick;
    snoot::TimerHandle _obs;
    snoot::Ref<snoot::Rigidbody> _rigidbody;
    bool _canFirstMoveSound = true;
    bool _canMove = true;
    snoot::Vec3 _returnPoint{};
    snoot::Quat _returnRotation{};
    snoot::Vec3 _returnLocalPoint{};  // the same rest on the dog, for when the dog has moved (fallen)
    snoot::Quat _returnLocalRotation{};
    snoot::Vec3 _parentStartPoint{};
    snoot::Quat _parentStartRotation{};
    bool _lastReturnState = false;
    int _startNosePoseIterations = 0;
    snoot::Ref<GlobalSoundManager> _globalSoundManager;
    snoot::Ref<LevelGlobalStateController> _levelGlobalStateController;
};

}  // namespace Level
