#include "game/save/saves_controller.h"

#include <chrono>
#include <thread>

#include <snoot/engine.h>
#include <snoot/log.h>
#include <snoot/prefs_store.h>

#include "game/core/duration.h"
#include "game/save/level_progression.h"

namespace Level {

void SavesController::Awake() {
    _autosave = GetEngine().GetTimers().Every(
        Core::Extensions::sec(autosaveTime), [this] { SaveData(); }, &GetGameObject());
    Load();
}

void SavesController::Update() {
    const bool inBackground = GetEngine().InBackground();
    if (inBackground && !_wasInBackground) SaveData();
    _wasInBackground = inBackground;
}

void SavesController::OnDestroy() {
    SaveData();
}

namespace {
constexpr int kReadTries = 3;
constexpr auto kReadPause = std::chrono::milliseconds(100);
constexpr int kAsideKeys = 1000;
}  // namespace

// The stored text, or no text when there is none; why says why it is no record (a text of another kind).
// A failed read leaves _data.ReadFailed() set after every try.
std::optional<std::string> SavesController::ReadStoredText(std::string& why) {
    snoot::PrefsStore& store = snoot::Engine::Current().Prefs();
    for (int attempt = 1;; ++attempt) {
        std::optional<std::string> text = _data.Value();
        if (!_data.ReadFailed()) {
            if (text) return text;
            // Not a text (a BLOB, a number, or under the kind "int"): the typed read sees nothing, but it may
            // be the player's progress, so it is kept like any unreadable record.
            const std::string errorBefore = store.LastError();
            text = store.GetAnyKind(kDataKey);
            if (text) {
                why = "it is not stored as a text";
                return text;
            }
            if (store.LastError() == errorBefore) return std::nullopt;
        }
        if (attempt == kReadTries) return std::nullopt;
        std::this_thread::sleep_for(kReadPause);  // a passing I/O error or another program's lock
        _data.Reload();
    }
}

// Keeps an unreadable text under the first free aside key; that key, or "" when it could not be kept.
std::string SavesController::KeepAside(const std::string& text) {
    snoot::PrefsStore& store = snoot::Engine::Current().Prefs();
    for (int n = 1; n <= kAsideKeys; ++n) {
        const std::string key =
            n == 1 ? std::string(kUnreadableKey) : kUnreadableKey + ("." + std::to_string(n));
        if (store.GetAnyKind(key)) continue;  // an earlier unreadable record, kept
        return store.SetString(key, text) ? key : "";
    }
    return "";
}

void SavesController::Load() {
    std::string why;
    std::optional<std::string> text = ReadStoredText(why);
    if (_data.ReadFailed() || (!text && !why.empty())) {
        _savingHeldBack = true;
        snoot::LogError("The stored progress under \"" + std::string(kDataKey) + "\" could not be read (" +
                            snoot::Engine::Current().Prefs().LastError() + ", " + std::to_string(kReadTries) +
                            " tries); the game goes on from a fresh record but will not save over the stored "
                            "one",
                        this);
        _saveData = Level::SaveData{};
        OnInitialize.Raise();
        return;
    }
    std::optional<Level::SaveData> parsed;
    if (text && (!text->empty() || !why.empty())) {
        if (why.empty()) parsed = SaveDataFromJson(*text, &why);
        if (!parsed) {
            // Kept before anything can overwrite "Data": the next save writes the fresh record there.
            const std::string kept = KeepAside(*text);
            if (kept.empty()) _savingHeldBack = true;
            snoot::LogError(
                "The stored progress under \"" + std::string(kDataKey) + "\" could not be read (" + why +
                    "); " +
                    (!kept.empty()
                         ? "it is kept under \"" + kept + "\" and the game starts from a fresh record"
                         : "it could not be kept aside (" + snoot::Engine::Current().Prefs().LastError() +
                               "), so the game starts from a fresh record but will not save over "
                               "it"),
                this);
        }
    }
    if (!parsed) {
        _saveData = Level::SaveData{};
    } else {
        _saveData = std::move(*parsed);
        TakeFields(_saveData);
        // A release that adds levels moves a player who had restarted the finished list to the first new
        // level; the next save writes it. (A scene without a level progression is reported by the lookup.)
        const LevelProgression* levels = LevelProgression::Find();
        const int32_t listed = levels ? levels->ListedLevelCount() : -1;
        if (CurrentLevel < 0) {
            // Below the list: read as its first level, loudly; the rest of the record is the player's.
            snoot::LogError("The stored progress says level " + std::to_string(CurrentLevel) +
                                "; it continues from the first level",
                            this);
            CurrentLevel = 0;
        }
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

void SavesController::TakeFields(const Level::SaveData& record) {
    CurrentLevel = record.CurrentLevel;
    CoinsCount = record.CoinsCount;
    AllLevelsComplete = record.AllLevelsComplete;
    DecorItemsState = record.DecorItemsState;
    SkinItems = record.SkinItems;
    BonusSkinId = record.BonusSkinId;
    LevelsForSkinUnlock = record.LevelsForSkinUnlock;
}

void SavesController::ResetProgress() {
    TakeFields(Level::SaveData{});
    SaveData();
    OnInitialize.Raise();
}

void SavesController::SaveData() {
    if (_savingHeldBack) return;  // said once, at the load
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
