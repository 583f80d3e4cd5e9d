// LevelText: the level label; whenever it becomes active it shows "Level " and the number of the level being
// played (index + 1).
#pragma once

#include <snoot/component.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

namespace Level {

class LevelText final : public snoot::Component {
    SNOOT_COMPONENT("Level.LevelText")
  public:
    snoot::Ref<snoot::UiText> text;

    static void Describe(snoot::Fields<LevelText>& f) { f.Field("text", &LevelText::text, snoot::Required); }

  protected:
    void OnEnable() override;
};

}  // namespace Level
