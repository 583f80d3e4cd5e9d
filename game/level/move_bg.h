// MoveBg: two background pieces that scroll for ever from where they stand to point2, jump back to point1 and
// go again (linear moves of standartObjectMoveTime; the second piece's first trip takes
// firstIterationObject2MoveTime, which keeps the pair a fixed distance apart). Each move takes point2's
// position when it starts. While the player asks for less motion the pieces stand still where they are, and
// go on from there when the setting is turned off.
#pragma once

#include <snoot/reflect.h>

namespace Level {

class MoveBg final : public snoot::Component {
    SNOOT_COMPONENT("Level.MoveBg")
  public:
    snoot::Ref<snoot::GameObject> obj1;
    snoot::Ref<snoot::GameObject> obj2;
    snoot::Ref<snoot::GameObject> point1;
    snoot::Ref<snoot::GameObject> point2;
    float standartObjectMoveTime = 10;
    float firstIterationObject2MoveTime = 5;

    // Starts both pieces' loops, as at start-up (a second call runs a second set of moves on the same
    // pieces).
    void StartMove();

    static void Describe(snoot::Fields<MoveBg>& f);

    bool IsMoving() const { return _moving; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void MoveLoop(const snoot::Ref<snoot::GameObject>& piece, float seconds);
    bool _moving = false;
};

// ButtonScalier: makes a button pulse for ever — scale to toScale over scaleTime, back to the scale it had
// before its first frame over scaleTime (the default ease), again.
class ButtonScalier final : public snoot::Component {
    SNOOT_COMPONENT("Level.ButtonScalier")
  public:
    snoot::Vec3 toScale{1.1f, 1.1f, 1};
    float scaleTime = 0.5f;

    static void Describe(snoot::Fields<ButtonScalier>& f) {
        f.Field("toScale", &ButtonScalier::toScale).Field("scaleTime", &ButtonScalier::scaleTime);
    }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Pulse();
    snoot::Vec3 _defaultScale{1, 1, 1};
};

}  // namespace Level
