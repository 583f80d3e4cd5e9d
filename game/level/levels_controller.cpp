#include "game/level/levels_controller.h"

#include <algorithm>
#include <string>

#include <snoot/engine.h>
#include <snoot/input.h>
#include <snoot/log.h>
#include <snoot/scene.h>
#include <snoot/services.h>

#include "game/core/duration.h"
#include "game/level/screen_wipe.h"
#include "game/level/ui_controller.h"
#include "game/save/saves_controller.h"

namespace Level {

void LevelsController::Describe(snoot::Fields<LevelsController>& f) {
    f.Field("AddNewLevelsForUpdate", &LevelsController::AddNewLevelsForUpdate)
        .Field("FirstActualLevelInList", &LevelsController::FirstActualLevelInList)
        // Each level file is read when it is first played: start-up reads none of them.
        .Field("levels", &LevelsController::levels, snoot::Required | snoot::ReadOnUse)
        .Field("spawnDelay", &LevelsController::spawnDelay)
        .Field("readAheadDelay", &LevelsController::readAheadDelay)
        .Field("wipe", &LevelsController::wipe);
}

void LevelsController::OnEnable() {
    _savesController = SavesController::Instance();
    _uiController = UiController::Instance();
}

float LevelsController::SpawnProgress() const {
    if (_canSpawn || _quickSpawn) return 1;
    double elapsed = GetEngine().GetTimers().Now() - _spawnRequestedAt;
    if (spawnDelay <= 0) return 1;
    return std::clamp(static_cast<float>(elapsed / spawnDelay), 0.0f, 1.0f);
}

void LevelsController::LoadLastLevel() {
    _customLevel = false;
    _levelNumber = _savesController->CurrentLevel;
    CheckSpawnLevel();
}

void LevelsController::CheckSpawnLevel() {
    if (_savesController->CurrentLevel < LevelCount())
        SpawnLevel(_savesController->CurrentLevel);
    else
        _uiController->CongratsState();
}

void LevelsController::LoadCustomLevel(int32_t number) {
    _levelNumber = number;
    _customLevel = true;
    SpawnLevel(number);
}

void LevelsController::ChangeLevel() {
    if (_levelNumber != _savesController->CurrentLevel) {
        if (_customLevel) {
            // The replay walk past the last level has no level to show: it ends like the list does, on the
            // congratulations screen, back in progress mode.
            if (_levelNumber + 1 >= LevelCount()) {
                _customLevel = false;
                _levelNumber = _savesController->CurrentLevel;
                _uiController->CongratsState();
                return;
            }
            ++_levelNumber;
            SpawnLevel(_levelNumber);
            return;
        }
    } else {
        _customLevel = false;
    }
    _savesController->CurrentLevel += 1;
    _levelNumber = _savesController->CurrentLevel;
    _savesController->OnValueChange();
    CheckSpawnLevel();
}

void LevelsController::RestartLevel() {
    _uiController->LoadState(false, false);
    // The level being played comes back: in progress mode that is the level at CurrentLevel; during a replay
    // it is the replayed one (CurrentLevel may even lie past the list once every level is won).
    SpawnLevel(_levelNumber);
}

void LevelsController::ResetLevels() {
    _savesController->CurrentLevel = 0;
    _savesController->AllLevelsComplete = true;
    _savesController->OnValueChange();
    // The first level is played in progress mode, and the level label must read 1.
    _levelNumber = 0;
    _customLevel = false;
    _uiController->LoadState(false, false);
    SpawnLevel(0);
}

void LevelsController::DespawnLevel() {
    if (_activeLevel && !_activeLevel->IsDestroyRequested()) snoot::Destroy(_activeLevel.Get());
}

void LevelsController::SpawnLevel(int32_t value) {
    if (!_canSpawn) return;
    if (value < 0 || value >= LevelCount() || !levels[static_cast<size_t>(value)]) {
        snoot::LogError("Level " + std::to_string(value) + " is not in the level list (" +
                            std::to_string(LevelCount()) + " levels); nothing is spawned",
                        this);
        return;
    }
    // A level file that cannot be read leaves the current one in place: nothing is spawned.
    if (std::string error; !levels[static_cast<size_t>(value)]->Ready(&error)) {
        snoot::LogError("Level " + std::to_string(value) + " cannot be played: " + error, this);
        return;
    }
    _leavingLevel = _activeLevel;
    DespawnLevel();
    _canSpawn = false;
    _quickSpawn = NextSpawnIsQuick();
    _spawnRequestedAt = GetEngine().GetTimers().Now();
    _uiController->LoadState(false, false);
    if (_quickSpawn) {
        if (wipe) wipe->Cover();
        CreateWhenTheOldLevelIsGone(value);
    } else {
        auto create = [this, value] { CreateLevel(value); };
        _spawnTimer = GetEngine().GetTimers().After(Core::Extensions::sec(std::max(0.0f, spawnDelay)), create,
                                                    &GetGameObject());
    }
}

void LevelsController::CreateWhenTheOldLevelIsGone(int32_t value) {
    // The old level's objects, with its per-level singletons, go at the end of a frame: the new level comes
    // on the frame after that, so its singletons are the only ones.
    _spawnTimer = GetEngine().GetTimers().AfterFrames(
        1,
        [this, value] {
            if (_leavingLevel)
                CreateWhenTheOldLevelIsGone(value);
            else
                CreateLevel(value);
        },
        &GetGameObject());
}

void LevelsController::CreateLevel(int32_t value) {
    _canSpawn = true;
    ++_levelsStarted;
    const snoot::Template& level = *levels[static_cast<size_t>(value)];
    _activeLevel = GetEngine().GetScene().Instantiate(level, GetTransform().Position(), snoot::Quat{});
    snoot::PublisherKit::GameStarted(value);
    OnLevelSpawned.Raise();
    if (_quickSpawn && wipe) wipe->Reveal();
    _readAheadTimer = GetEngine().GetTimers().After(
        Core::Extensions::sec(std::max(0.0f, readAheadDelay)), [this, value] { ReadAhead(value + 1); },
        &GetGameObject());
}

void LevelsController::ReadAhead(int32_t value) const {
    if (value < 0 || value >= LevelCount() || !levels[static_cast<size_t>(value)]) return;
    // A file that cannot be read is reported when it is played; here it only stays unread.
    levels[static_cast<size_t>(value)]->Ready();
}

void MagicButtons::Update() {
    if (snoot::GetKey(snoot::Key::I) && snoot::GetKey(snoot::Key::D))
        LevelsController::Instance()->ChangeLevel();
}

}  // namespace Level
