// The level-flow tests' world: the shipped main scene (content/scenes/main.json) with every scene-wide
// controller, screen, button, sound and the coin shower as the game has them, and in place of the shipped
// levels the test's own, which hold only what a level needs to be judged (the level is ended by calling
// AddWinObject or Lose, as the nose and the mechanisms do). The options set the timings and amounts the
// tests run at. Records the game-event stream and the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <snoot/engine.h>
#include <snoot/log.h>
#include <snoot/skeleton.h>
#include <snoot/template.h>
#include <snoot/ui.h>

#include "game/level/level_type_enum.h"
#include "game/shipped_game.h"

namespace Level {
class SavesController;
class LevelsController;
class UiController;
class LevelGlobalStateController;
class GlobalSoundManager;
class CoinsManager;
class CoinsText;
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
    // The win panel's reward-multiplying button, which the shipped panel leaves out: added (and wired to
    // the end screen and the coin shower) for the tests of that button.
    bool multiplyButton = false;
};

class FlowWorld : public ShippedGame {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit FlowWorld(Options options = {});
    ~FlowWorld();

    // Builds the shipped scene with the options applied and loads it (the controllers' creation steps run
    // now). Throws when the shipped scene does not load.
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
    // The coin counter shown over every screen, and its label.
    Level::CoinsText& CoinsCounter();
    snoot::UiText& CoinsLabel();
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
    std::unique_ptr<snoot::LogCapture> log;

  private:
    std::vector<std::unique_ptr<snoot::Template>> _templates;
    std::unique_ptr<snoot::Template> _coin;  // the shipped coin at the options' speed
    snoot::SkeletonData _skeleton;
};

}  // namespace FlowTest
