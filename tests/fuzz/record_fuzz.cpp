// libFuzzer harness: the stored progress record read back from any bytes, and a record that reads is written
// and read again to the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/save/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto record = Level::SaveDataFromJson(text, &error);
    if (!record) {
        if (error.empty() || error.size() > 400) std::abort();  // every refusal says why, briefly
        return 0;
    }
    auto again = Level::SaveDataFromJson(Level::ToJson(*record), &error);
    // Skin names that are not UTF-8 come back with U+FFFD; everything else must survive the round trip.
    if (!again || again->CoinsCount != record->CoinsCount || again->CurrentLevel != record->CurrentLevel ||
        again->DecorItemsState != record->DecorItemsState ||
        again->SkinItems.size() != record->SkinItems.size())
        std::abort();
    return 0;
}
