// The game's version text, shown in logs and the publisher records.
#pragma once

namespace Core {
const char* GameVersion();
}
