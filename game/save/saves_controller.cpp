#include "game/save/saves_controller.h"

#include <snoot/engine.h>
#include <snoot/log.h>

#include "game/core/duration.h"
#include "game/save/level_progression.h"

namespace Level {

void SavesController::Awake() {
    _autosave = GetEngine().GetTimers().Every(
        Core::Extensions::sec(autosaveTime), [this] { SaveData(); }, &GetGameObject());
    Load();
}

void SavesController::OnDestroy() {
    SaveData();
}

void SavesController::Load() {
    std::optional<std::string> text = _data.Value();
    std::string why;
    if (!text) {
        // Not a text (a BLOB, a number, or under the kind "int"): the typed read sees nothing, but it may be
        // the player's progress, so it is kept like any unreadable record.
        text = snoot::Engine::Current().Prefs().GetAnyKind(kDataKey);
        if (text) why = "it is not stored as a text";
    }
    std::optional<Level::SaveData> parsed;
    if (text && (!text->empty() || !why.empty())) {
        if (why.empty()) parsed = SaveDataFromJson(*text, &why);
        if (!parsed) {
            snoot::LogError("The stored progress under \"" + std::string(kDataKey) +
                                "\" could not be read (" + why + "); it is kept under \"" + kUnreadableKey +
                                "\" and the game starts from a fresh record",
                            this);
            // Kept before anything can overwrite "Data": the next save writes the fresh record there.
            Core::PrefsValue<std::string> aside{kUnreadableKey, ""};
            aside.SetValue(*text);
        }
    }
    if (!parsed) {
        _saveData = Level::SaveData{};
    } else {
        _saveData = std::move(*parsed);
        CurrentLevel = _saveData.CurrentLevel;
        CoinsCount = _saveData.CoinsCount;
        AllLevelsComplete = _saveData.AllLevelsComplete;
        DecorItemsState = _saveData.DecorItemsState;
        SkinItems = _saveData.SkinItems;
        BonusSkinId = _saveData.BonusSkinId;
        LevelsForSkinUnlock = _saveData.LevelsForSkinUnlock;
        // A release that adds levels moves a player who had restarted the finished list to the first new
        // level; the next save writes it. (A scene without a level progression is reported by the lookup.)
        const LevelProgression* levels = LevelProgression::Find();
        const int32_t listed = levels ? levels->ListedLevelCount() : -1;
        if (listed >= 0 && CurrentLevel > listed) {
            // Past the end of the list (a release with fewer levels, or a hand-edited record): the player has
            // won them all. Coins and skins are kept; the next save writes the clamped value.
            snoot::LogError("The stored progress says level " + std::to_string(CurrentLevel) +
                                " but the game has " + std::to_string(listed) +
                                " levels; it continues as if all were won",
                            this);
            CurrentLevel = listed;
        }
        if (levels && levels->AddsNewLevelsForUpdate() && AllLevelsComplete) {
            AllLevelsComplete = false;
            CurrentLevel = levels->FirstActualLevel();
        }
    }
    OnInitialize.Raise();
}

void SavesController::SaveData() {
    _saveData.CoinsCount = CoinsCount;
    _saveData.CurrentLevel = CurrentLevel;
    _saveData.AllLevelsComplete = AllLevelsComplete;
    _saveData.DecorItemsState = DecorItemsState;
    _saveData.SkinItems = SkinItems;
    _saveData.BonusSkinId = BonusSkinId;
    _saveData.LevelsForSkinUnlock = LevelsForSkinUnlock;
    _data.SetValue(ToJson(_saveData));
}

}  // namespace Level
