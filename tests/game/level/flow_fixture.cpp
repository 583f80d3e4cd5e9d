#include "game/level/flow_fixture.h"

#include <cmath>
#include <stdexcept>

#include <snoot/audio_device.h>
#include <snoot/game_object.h>
#include <snoot/prefs_store.h>
#include <snoot/scene.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/level/coin_move.h"
#include "game/level/coin_move_manager.h"
#include "game/level/congrats_canvas.h"
#include "game/level/end_game_canvas.h"
#include "game/level/game_play_menu.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_animations_controller.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_help.h"
#include "game/level/level_info_holder.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/level_text.h"
#include "game/level/levels_controller.h"
#include "game/level/levels_menu.h"
#include "game/level/links_container.h"
#include "game/level/load_canvas.h"
#include "game/level/main_canvas.h"
#include "game/level/ui_controller.h"
#include "game/level/win_canvas.h"
#include "game/save/coins_manager.h"
#include "game/save/coins_text.h"
#include "game/save/saves_controller.h"

namespace FlowTest {

using snoot::GameObject;
using snoot::Ref;

namespace {

GameObject* Child(GameObject& parent, const std::string& name, bool active = true) {
    GameObject* o = parent.GetScene().CreateObject(name, &parent);
    o->SetActive(active);
    return o;
}

snoot::UiButton* Button(GameObject& parent, const std::string& name, bool active = true) {
    GameObject* o = Child(parent, name, active);
    o->AddComponent<snoot::UiRect>();
    return o->AddComponent<snoot::UiButton>();
}

snoot::UiText* Text(GameObject& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<snoot::UiText>();
}

template <class T>
T* Screen(GameObject& canvas, const std::string& name) {
    return Child(canvas, name, false)->AddComponent<T>();
}

}  // namespace

FlowWorld::FlowWorld(Options o) : options(std::move(o)) {
    stream = engine.AddSystem(std::make_unique<snoot::EventStream>());
    audio = engine.AddSystem(std::make_unique<snoot::AudioSystem>(snoot::MakeVirtualAudioDevice()));
    input = engine.AddSystem(std::make_unique<snoot::InputSystem>());
    stream->AddListener([this](const nlohmann::ordered_json& e) { events.push_back(e); });
    log = std::make_unique<snoot::LogCapture>(engine.GetLog());
    if (options.storedData) engine.Prefs().SetString("Data", options.storedData);
    if (options.storedSound >= 0) engine.Prefs().SetInt("Sound", options.storedSound);
}

FlowWorld::~FlowWorld() {
    log.reset();
}

std::shared_ptr<snoot::AudioClip> FlowWorld::Clip(const std::string& name) {
    std::string error;
    auto clip = audio->LoadClip(std::string(SNOOT_SOURCE_DIR) + "/content/sounds/" + name + ".wav", &error);
    if (!clip) throw std::runtime_error(error);
    _clips.push_back(clip);
    return clip;
}

void FlowWorld::Load() {
    _skeleton.character = "dog";
    _skeleton.animations = {"idle", "joy", "cry", "fear", "idleWithoutNose"};
    const snoot::SkeletonData* skeleton = &_skeleton;
    for (size_t i = 0; i < options.levels.size(); ++i) {
        LevelSpec spec = options.levels[i];
        auto describe = [spec, skeleton](GameObject& root) {
            auto* info = root.AddComponent<Level::LevelInfoHolder>();
            info->levelType = spec.type;
            info->MontersKillForWin = spec.monsters;
            info->PizzaTakeForWin = spec.pizza;
            root.AddComponent<Level::LevelLocalStateController>();
            auto* help = root.AddComponent<Level::LevelHelp>();
            help->itsPermanent = spec.permanentHelp;
            help->HelpLine = Child(root, "HelpLine");
            if (!spec.characters) return;
            auto character = [&](const char* name) {
                GameObject* o = Child(root, name);
                auto* skin = o->AddComponent<snoot::SkeletonAnimation>();
                skin->skeletonData.asset = skeleton;
                skin->startingAnimation = "idle";
                auto* anim = o->AddComponent<Level::AnimationController>();
                anim->_skeletonAnimation = skin;
                return anim;
            };
            auto* dressing = root.AddComponent<Level::LevelAnimationsController>();
            dressing->dogAnim = character("Dog");
            dressing->boyAnims = {character("Boy1"), character("Boy2")};
            dressing->monsterAnims = {character("Monster1")};
        };
        _templates.push_back(std::make_unique<snoot::CodeTemplate>("Level" + std::to_string(i), describe));
    }
    std::vector<const snoot::Template*> levels;
    for (auto& t : _templates) levels.push_back(t.get());

    auto coinClip = Clip("coin");
    float coinMoveTime = options.coinMoveTime;
    _templates.push_back(
        std::make_unique<snoot::CodeTemplate>("Coin", [coinClip, coinMoveTime](GameObject& root) {
            auto* move = root.AddComponent<Level::CoinMove>();
            move->moveTime = coinMoveTime;
            move->points = {{10, 20, 0}, {-10, 20, 0}};
            auto* source = root.AddComponent<snoot::AudioSource>();
            source->clip.asset = coinClip.get();
            move->sound = source;
        }));
    const snoot::Template* coin = _templates.back().get();
    const snoot::Template* cell = nullptr;
    _templates.push_back(std::make_unique<snoot::CodeTemplate>("LevelCell", [this](GameObject& root) {
        root.AddComponent<snoot::UiRect>();
        auto* c = root.AddComponent<Level::LevelCellController>();
        c->onSprite.asset = &_onCell;
        c->offSprite.asset = &_offCell;
        c->currentSprite.asset = &_currentCell;
        c->button = root.AddComponent<snoot::UiButton>();
        c->image = root.AddComponent<snoot::UiImage>();
        c->numberText = Text(root, "Number");
    }));
    cell = _templates.back().get();

    auto music = Clip("music"), click = Clip("click"), win = Clip("win"), lose = Clip("lose"),
         nose = Clip("nose_move");
    Options o = options;
    snoot::CodeTemplate scene("Game", [&](GameObject& game) {
        auto* links = game.AddComponent<Level::LinksContainer>();
        game.AddComponent<Level::CoinsManager>()->CoinsForCompleteLevel = o.prize;
        game.AddComponent<Level::SavesController>()->autosaveTime = o.autosaveTime;
        game.AddComponent<Level::CoinMoveManager>();
        auto* levelsController = game.AddComponent<Level::LevelsController>();
        levelsController->levels = levels;
        levelsController->AddNewLevelsForUpdate = o.addNewLevelsForUpdate;
        levelsController->FirstActualLevelInList = o.firstActualLevelInList;
        game.AddComponent<Level::LevelGlobalStateController>();
        game.AddComponent<Level::MagicButtons>();
        auto* sound = game.AddComponent<Level::GlobalSoundManager>();
        auto source = [&](const char* name, const std::shared_ptr<snoot::AudioClip>& clip, bool loop) {
            auto* s = Child(game, name)->AddComponent<snoot::AudioSource>();
            s->clip.asset = clip.get();
            s->loop = loop;
            return s;
        };
        sound->bgMusic = source("Music", music, true);
        sound->buttonSound = source("Click", click, false);
        sound->noseMove = source("Nose", nose, false);
        sound->endGame = source("End", nullptr, false);
        sound->destroyBox = source("Box", nullptr, false);
        sound->winSound.asset = win.get();
        sound->loseSound.asset = lose.get();
        auto* ui = game.AddComponent<Level::UiController>();
        ui->delayEndGame = o.delayEndGame;

        GameObject& canvas = *Child(game, "Canvas");
        canvas.AddComponent<snoot::Canvas>();

        auto* load = Screen<Level::LoadCanvas>(canvas, "LoadCanvas");
        load->text = Child(load->GetGameObject(), "Label");
        load->loadDelay = o.loadDelay;
        load->loadingBar = Child(load->GetGameObject(), "Bar")->AddComponent<snoot::UiImage>();
        ui->loadCanvas = load;

        auto* main = Screen<Level::MainCanvas>(canvas, "MainCanvas");
        GameObject& mainObject = main->GetGameObject();
        main->playButton = Button(mainObject, "PlayButton");
        main->playButton->GetGameObject().AddComponent<Level::PlayButton>()->text =
            Text(main->playButton->GetGameObject(), "Label");
        main->levelsButton = Button(mainObject, "LevelsButton");
        main->shopButton = Button(mainObject, "ShopButton");
        GameObject* coinsPanel = Child(canvas, "CoinsPanel");  // over every screen
        coinsPanel->GetTransform().SetLocalPosition({900, 1800, 0});
        coinsPanel->AddComponent<Level::CoinsText>()->text = coinsPanel->AddComponent<snoot::UiText>();
        main->shopMenu = Child(mainObject, "ShopPanel", false);
        main->decorMenu = Child(mainObject, "DecorPanel", false);
        GameObject* levelsMenuObject = Child(mainObject, "LevelsMenu", false);
        main->levelsMenu = levelsMenuObject;
        auto* levelsMenu = levelsMenuObject->AddComponent<Level::LevelsMenu>();
        levelsMenu->cellPrefab = cell;
        levelsMenu->holder = Child(*levelsMenuObject, "Holder")->AddComponent<snoot::UiRect>();
        levelsMenu->cellInRad = 3;
        levelsMenu->cellSizeY = 240;
        levelsMenu->closeButton = Button(*levelsMenuObject, "LevelsCloseButton");
        ui->mainCanvas = main;

        auto* play = Screen<Level::GamePlayMenu>(canvas, "GamePlayMenu");
        GameObject& playObject = play->GetGameObject();
        play->mainMenuButton = Button(playObject, "MainMenuButton");
        play->helpButton = &Button(playObject, "HelpButton")->GetGameObject();
        play->tutorialHand = Child(playObject, "TutorialHand", false);
        GameObject* levelLabel = Child(playObject, "LevelLabel");
        levelLabel->AddComponent<Level::LevelText>()->text = levelLabel->AddComponent<snoot::UiText>();
        GameObject* joystick = Child(playObject, "Joystick");
        joystick->AddComponent<snoot::UiRect>();
        links->Joystick = joystick->AddComponent<snoot::Joystick>();
        links->GamePlayCanvas = &playObject;
        links->CoinsPanel = coinsPanel;
        ui->gamePlayMenu = play;

        auto* end = Screen<Level::EndGameCanvas>(canvas, "EndGameCanvas");
        GameObject& endObject = end->GetGameObject();
        GameObject* winPanel = Child(endObject, "Win", false);
        auto* winCanvas = winPanel->AddComponent<Level::WinCanvas>();
        winCanvas->coinsCountText = Text(*winPanel, "Prize");
        winCanvas->spawnPoint = Child(*winPanel, "CoinSpawn");
        winCanvas->spawnPoint->GetTransform().SetLocalPosition({540, 900, 0});
        winCanvas->moveToPoint = coinsPanel;
        winCanvas->coinPrefab = coin;
        end->nextButton = Button(*winPanel, "NextButton");
        end->multiplieButton = Button(*winPanel, "MultiplieButton");
        winCanvas->nextButton = &end->nextButton->GetGameObject();
        winCanvas->returnButton = &end->multiplieButton->GetGameObject();
        winCanvas->coinsSpawned = o.coinsSpawned;
        winCanvas->spawnInterval = o.spawnInterval;
        GameObject* losePanel = Child(endObject, "Lose", false);
        end->restartButton = Button(*losePanel, "RestartButton");
        end->rewardSkipButton = Button(*losePanel, "RewardSkipButton");
        end->win = winPanel;
        end->lose = losePanel;
        ui->endGameCanvas = end;

        auto* congrats = Screen<Level::CongratsCanvas>(canvas, "CongratsCanvas");
        congrats->groupUrl = "https://snoot.example/community";
        congrats->resetButton = Button(congrats->GetGameObject(), "ResetButton");
        congrats->groupButton = Button(congrats->GetGameObject(), "GroupButton");
        ui->congratsCanvas = congrats;
    });
    engine.GetScene().Load(scene);
}

void FlowWorld::Run(double seconds) {
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) Frame();
}

bool FlowWorld::Click(const std::string& name, int k) {
    snoot::UiButton* b = snoot::FindButton(engine, name, k);
    return b && b->Click();
}

Level::SavesController& FlowWorld::Saves() {
    return *Level::SavesController::Instance();
}
Level::LevelsController& FlowWorld::Levels() {
    return *Level::LevelsController::Instance();
}
Level::UiController& FlowWorld::Ui() {
    return *Level::UiController::Instance();
}
Level::LevelGlobalStateController& FlowWorld::Global() {
    return *Level::LevelGlobalStateController::Instance();
}
Level::GlobalSoundManager& FlowWorld::Sound() {
    return *Level::GlobalSoundManager::Instance();
}
Level::CoinsManager& FlowWorld::Wallet() {
    return *Level::CoinsManager::Instance();
}

void FlowWorld::Win(int objects) {
    for (int i = 0; i < objects; ++i) Level::LevelLocalStateController::Instance()->AddWinObject();
}

void FlowWorld::Lose() {
    Level::LevelLocalStateController::Instance()->Lose();
}

std::vector<nlohmann::ordered_json> FlowWorld::Events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : events)
        if (e["event"] == name) out.push_back(e);
    return out;
}

std::vector<std::string> FlowWorld::Screens() const {
    std::vector<std::string> out;
    for (auto& e : Events("screen")) out.push_back(e["name"].get<std::string>());
    return out;
}

std::vector<std::string> FlowWorld::Sounds() const {
    std::vector<std::string> out;
    for (auto& e : Events("sound")) out.push_back(e["clip"].get<std::string>());
    return out;
}

std::string FlowWorld::StoredData() {
    return engine.Prefs().GetString("Data", "<absent>");
}

std::string FlowWorld::ActiveScreen() {
    std::string shown;
    for (const char* name : {"LoadCanvas", "MainCanvas", "GamePlayMenu", "EndGameCanvas", "CongratsCanvas"}) {
        GameObject* o = engine.GetScene().FindObject(name);
        if (o && o->ActiveSelf()) shown += (shown.empty() ? "" : "+") + std::string(name);
    }
    return shown;
}

GameObject* FlowWorld::Find(const std::string& name) {
    return engine.GetScene().FindObject(name);
}

}  // namespace FlowTest
