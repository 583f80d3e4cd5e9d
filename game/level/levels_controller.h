// LevelsController: the level progression. Chooses which level template to play, creates it at its own
// object's position (destroying the previous level first), and advances the saved progress
// (SavesController::CurrentLevel) when a level is finished. Scene singleton.
//
// The first level of a run waits behind the loading screen for spawnDelay (2 s); every later one (Restart,
// Next, a level chosen again) comes on the next frame, behind the wipe's short dip to dark, with the same
// screens and events in the same order. Once a level is in play the one after it is read ahead, so Next
// never waits for a file.
//
// Modes: progress (Play, or Next at the level the progress points to: Next advances CurrentLevel and saves at
// once) and replay (a level chosen in the levels menu: Next walks forward without saving until it reaches the
// level at CurrentLevel). A spawn requested while another is pending is dropped whole. OnLevelSpawned is
// raised right after each level is created; its subscribers run in subscription order.
#pragma once

#include <cstdint>
#include <vector>

#include <snoot/event.h>
#include <snoot/reflect.h>
#include <snoot/template.h>
#include <snoot/timers.h>

#include "game/core/singleton.h"
#include "game/save/level_progression.h"

namespace Level {

class SavesController;
class ScreenWipe;
class UiController;

class LevelsController final : public Core::Singleton<LevelsController>, public LevelProgression {
    SNOOT_COMPONENT("Level.LevelsController")
  public:
    // The loading pause between a spawn request and the new level.
    static constexpr float kSpawnDelaySeconds = 2.0f;

    snoot::Event<> OnLevelSpawned;
    bool AddNewLevelsForUpdate = false;
    int32_t FirstActualLevelInList = 0;
    std::vector<const snoot::Template*> levels;
    float spawnDelay = kSpawnDelaySeconds;  // a test's content may shorten the pause; the game keeps 2 s
    float readAheadDelay = 0.5f;            // after a spawn, when the next level's file is read
    snoot::Ref<ScreenWipe> wipe;            // optional: the dip to dark of a quick start

    const std::vector<const snoot::Template*>& Levels() const { return levels; }
    int32_t CurrentLevelNumber() const { return _levelNumber; }
    int32_t ListedLevelCount() const override { return LevelCount(); }
    bool AddsNewLevelsForUpdate() const override { return AddNewLevelsForUpdate; }
    int32_t FirstActualLevel() const override { return FirstActualLevelInList; }
    bool IsCustomLevel() const { return _customLevel; }
    bool IsSpawnPending() const { return !_canSpawn; }
    // Whether the next spawn skips the loading pause (a level has been started before in this run).
    bool NextSpawnIsQuick() const { return _levelsStarted > 0; }
    // How far the pending spawn has got, 0 to 1; 1 when none is pending.
    float SpawnProgress() const;
    snoot::GameObject* ActiveLevel() const { return _activeLevel.Get(); }

    void LoadLastLevel();
    void LoadCustomLevel(int32_t number);
    void ChangeLevel();
    void RestartLevel();
    void ResetLevels();
    void DespawnLevel();

    static void Describe(snoot::Fields<LevelsController>& f);

  protected:
    void OnEnable() override;

  private:
    void CheckSpawnLevel();
    void SpawnLevel(int32_t value);
    void CreateWhenTheOldLevelIsGone(int32_t value);
    void CreateLevel(int32_t value);
    void ReadAhead(int32_t value) const;
    int32_t LevelCount() const { return static_cast<int32_t>(levels.size()); }

    snoot::Ref<snoot::GameObject> _activeLevel;
    snoot::Ref<snoot::GameObject> _leavingLevel;  // destroyed, waiting for the end of its frame
    bool _canSpawn = true;
    snoot::Ref<SavesController> _savesController;
    snoot::Ref<UiController> _uiController;
    int32_t _levelNumber = 0;
    bool _customLevel = false;
    double _spawnRequestedAt = 0;
    snoot::TimerHandle _spawnTimer;
    snoot::TimerHandle _readAheadTimer;
    int32_t _levelsStarted = 0;
    bool _quickSpawn = false;
};

// The debug keys: I and D held together call LevelsController::ChangeLevel on every frame.
class MagicButtons final : public snoot::Component {
    SNOOT_COMPONENT("Level.MagicButtons")
  protected:
    void Update() override;
};

}  // namespace Level
