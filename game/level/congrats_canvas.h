// CongratsCanvas: the screen shown once the last level of the list has been won. Its reset button starts the
// list again from the first level; its group button opens the makers' community page (groupUrl, a setting).
#pragma once

#include <string>
#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/i_ui_canvas.h"

namespace Level {

class CongratsCanvas final : public snoot::Component, public IUiCanvas {
    SNOOT_COMPONENT("Level.CongratsCanvas")
  public:
    std::string groupUrl;
    snoot::Ref<snoot::UiButton> resetButton;
    snoot::Ref<snoot::UiButton> groupButton;

    void EnableState(bool state) override;
    void ResetLevels();
    void GoToGroup();

    static void Describe(snoot::Fields<CongratsCanvas>& f);

  protected:
    void Awake() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
};

// TranslateCongrats: a marker on the congratulations text; it has no behaviour.
class TranslateCongrats final : public snoot::Component {
    SNOOT_COMPONENT("Level.TranslateCongrats")
};

}  // namespace Level
