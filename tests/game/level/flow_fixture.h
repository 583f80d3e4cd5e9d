// A small main scene made in code for the level-flow tests: every scene-wide controller, the five screens
// with their buttons, the win panel with its coin shower, the levels menu, the sound sources, and level
// templates that hold only what a level needs to be judged (the level is ended by calling AddWinObject or
// Lose, as the nose and the mechanisms will). Records the game-event stream and the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <snoot/audio.h>
#include <snoot/audio_system.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/log.h>
#include <snoot/picture.h>
#include <snoot/services.h>
#include <snoot/skeleton.h>
#include <snoot/template.h>

#include "game/level/level_type_enum.h"

namespace Level {
class SavesController;
class LevelsController;
class UiController;
class LevelGlobalStateController;
class GlobalSoundManager;
class CoinsManager;
}  // namespace Level

namespace FlowTest {

struct LevelSpec {
    Level::LevelTypeEnum type = Level::LevelTypeEnum::Monsters;
    int monsters = 1;  // MontersKillForWin
    int pizza = 1;     // PizzaTakeForWin
    bool permanentHelp = false;
    bool characters = false;  // a dog, two boys and a monster with a LevelAnimationsController
};

struct Options {
    std::vector<LevelSpec> levels{{}, {}, {}};
    float loadDelay = 1;
    float delayEndGame = 1;
    float autosaveTime = 20;
    int prize = 25;
    int coinsSpawned = 10;
    float spawnInterval = 0.1f;
    float coinMoveTime = 0.5f;
    bool addNewLevelsForUpdate = false;
    int firstActualLevelInList = 0;
    // Stored before the scene loads (nullptr: nothing stored).
    const char* storedData = nullptr;
    int storedSound = -1;  // -1: nothing stored
};

class FlowWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit FlowWorld(Options options = {});
    ~FlowWorld();

    // Builds the scene and loads it (the controllers' creation steps run now).
    void Load();
    // Runs frames of 1/60 s for about this long.
    void Run(double seconds);
    void Frame() { engine.Frame(kFrame); }
    // Presses the first active button of that object name; false when there is none or it ignored the click.
    bool Click(const std::string& name, int k = 1);

    Level::SavesController& Saves();
    Level::LevelsController& Levels();
    Level::UiController& Ui();
    Level::LevelGlobalStateController& Global();
    Level::GlobalSoundManager& Sound();
    Level::CoinsManager& Wallet();
    void Win(int objects = 1);
    void Lose();

    // Recorded game events: all of them, or those of one kind.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) const;
    // The names of the screens shown, in order.
    std::vector<std::string> Screens() const;
    // The clips of the sounds started, in order.
    std::vector<std::string> Sounds() const;
    std::string StoredData();
    std::string ActiveScreen();
    snoot::GameObject* Find(const std::string& path);

    Options options;
    snoot::Engine engine;
    snoot::EventStream* stream = nullptr;
    snoot::AudioSystem* audio = nullptr;
    snoot::InputSystem* input = nullptr;
    std::vector<nlohmann::ordered_json> events;
    std::unique_ptr<snoot::LogCapture> log;

  private:
    std::shared_ptr<snoot::AudioClip> Clip(const std::string& name);
    std::vector<std::shared_ptr<snoot::AudioClip>> _clips;
    std::vector<std::unique_ptr<snoot::Template>> _templates;
    snoot::Picture _onCell, _offCell, _currentCell;  // told apart by address
    snoot::SkeletonData _skeleton;
};

}  // namespace FlowTest
