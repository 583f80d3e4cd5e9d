// The platform demo: a falling box, a floor, a ball steered by the joystick and a button that drops the box
// again — a small scene that shows input, physics, drawing, text and sound wired together.
#pragma once

#include <snoot/audio.h>
#include <snoot/engine.h>
#include <snoot/reflect.h>
#include <snoot/render.h>
#include <snoot/ui.h>

namespace Demo {

class DemoController final : public snoot::Component {
    SNOOT_COMPONENT("Demo.DemoController")
  public:
    snoot::Ref<snoot::UiButton> button;
    snoot::Ref<snoot::UiText> label;
    snoot::Ref<snoot::GameObject> box;
    snoot::Ref<snoot::GameObject> ball;
    snoot::Ref<snoot::AudioSource> clickSound;
    float ballSpeed = 4;
    int clicks = 0;

    static void Describe(snoot::Fields<DemoController>& f);

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void OnClick();
    snoot::Vec3 _boxStart{};
};

void RegisterDemoTypes(snoot::TypeRegistry& registry);

}  // namespace Demo
