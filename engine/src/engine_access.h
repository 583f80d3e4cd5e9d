// EngineAccess: the engine's own way into members of public classes that only the engine may call, for
// engine code that is not a friend of the class and for the engine's tests (the joystick's state). Not part
// of the public headers.
#pragma once

#include <snoot/input.h>

namespace snoot::internal {

struct EngineAccess {
    static void SetJoystickState(Joystick& joystick, bool touched, Vec2 axes) {
        joystick.SetState(touched, axes);
    }
};

}  // namespace snoot::internal
