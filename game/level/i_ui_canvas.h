// IUiCanvas: one of the five full screens. EnableState shows or hides it (its own object's active flag);
// showing it also writes {"event":"screen","name":<screen class>} to the game-event stream.
#pragma once

#include <string_view>

namespace snoot {
class GameObject;
}

namespace Level {

class IUiCanvas {
  public:
    virtual ~IUiCanvas() = default;
    virtual void EnableState(bool state) = 0;

  protected:
    // Sets the object's active flag; announces the screen when it is shown.
    static void SetScreenShown(snoot::GameObject& screen, std::string_view screenName, bool state);
};

}  // namespace Level
