// SavesController: the player's progress. Loads the progress record from the preferences key "Data" when it
// is created, exposes its values as public fields that the rest of the game reads and changes in place, and
// writes the whole record back every autosaveTime seconds, on OnValueChange, when the game goes to the
// background (the window out of focus, a browser's page hidden: where a phone closes a game without a word)
// and when it is destroyed — and at no other moment (a change made after the last save is lost if the game is
// killed). Scene singleton, registered by its first lookup (it has its own creation step).
//
// Stored text that cannot be read as a record is never lost: one error line says why, the text is kept under
// "Data.unreadable" (or "Data.unreadable.2", ".3" … when earlier ones are kept there) at once, and the game
// goes on with a fresh record, which the next save writes to "Data". A store that cannot be read at all (an
// I/O error, a busy file) is not an absent record: the read is tried again, and if it still fails the game
// plays on without ever saving over the record it could not read, and says so once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <snoot/event.h>
#include <snoot/reflect.h>
#include <snoot/timers.h>

#include "game/core/prefs_value.h"
#include "game/core/singleton.h"
#include "game/save/save_data.h"

namespace Level {

class SavesController final : public Core::Singleton<SavesController> {
    SNOOT_COMPONENT("Level.SavesController")
  public:
    static constexpr const char* kDataKey = "Data";
    static constexpr const char* kUnreadableKey = "Data.unreadable";

    snoot::Event<> OnInitialize;
    int32_t CurrentLevel = 0;
    int32_t CoinsCount = 0;
    bool AllLevelsComplete = false;
    int32_t BonusSkinId = 0;
    int32_t LevelsForSkinUnlock = 0;
    std::vector<DecorItem> DecorItemsState;
    std::vector<SkinItem> SkinItems;
    float autosaveTime = 20;

    // Saves the record at once.
    void OnValueChange() { SaveData(); }
    // Whether saving is held back because the stored record could not be read.
    bool IsSavingHeldBack() const { return _savingHeldBack; }
    // The player's "reset progress": the fields become a fresh record's (no coins, level 0, nothing bought),
    // which is written to "Data" at once (unless saving is held back: a stored record that could not be read
    // is not written over even then), and OnInitialize is raised again so that the coin labels show it.
    // Settings live under keys of their own and are not touched.
    void ResetProgress();

    static void Describe(snoot::Fields<SavesController>& f) {
        f.Field("autosaveTime", &SavesController::autosaveTime);
    }

  protected:
    void OnDestroy() override;

  private:
    void Awake() override;
    void Update() override;
    void Load();
    std::optional<std::string> ReadStoredText(std::string& why);
    std::string KeepAside(const std::string& text);
    void SaveData();
    // The live fields from a record.
    void TakeFields(const Level::SaveData& record);

    Core::PrefsValue<std::optional<std::string>> _data{kDataKey, std::nullopt};
    Level::SaveData _saveData;
    snoot::TimerHandle _autosave;
    bool _savingHeldBack = false;
    bool _wasInBackground = false;
};

}  // namespace Level
