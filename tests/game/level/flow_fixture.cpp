/*
 * Builds a playable main scene for the flow tests and gives them short ways to drive and inspect
 * it. The constructor attaches the log capture and seeds the preferences; Load then turns each
 * entry of options.levels into a level template and loads the shipped scene through TunedTemplate,
 * which sets the options on its components. From there a test steps frames, clicks buttons, and
 * wins or loses through the scene's own controllers. Results are read back from the recorded
 * events, the preferences and the active canvases. The accessors reach singletons that live in the
 * scene, so Load has to come first.
 */
#include "game/level/flow_fixture.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include <snoot/game_object.h>
#include <snoot/prefs_store.h>
#include <snoot/scene.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/level/coin_move.h"
#include "game/level/end_game_canvas.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_animations_controller.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_help.h"
#include "game/level/level_info_holder.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/levels_controller.h"
#include "game/level/load_canvas.h"
#include "game/level/ui_controller.h"
#include "game/level/win_canvas.h"
#include "game/save/coins_manager.h"
#include "game/save/coins_text.h"
#include "game/save/saves_controller.h"

namespace FlowTest {

using snoot::GameObject;
using snoot::Ref;

namespace {

// The active flag is set while the object is still bare, so components added by the caller land on
// an object already in its final state.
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

}  // namespace

// The shipped main scene with the test's knobs turned: its objects are built from content/scenes/main.json,
// then, before any of them wakes, the level list is replaced by the test's levels and the timings and
// amounts the options name are set on the scene's own components.
class TunedTemplate final : public snoot::Template {
  public:
    // Only a reference to inner is kept, so the wrapped template must outlive this one; the tuning
    // function is owned.
    TunedTemplate(const snoot::Template& inner, std::function<void(GameObject& root)> tune)
        : _inner(inner), _tune(std::move(tune)) {}
    std::vector<GameObject*> Build(snoot::Scene& scene) const override {
        std::vector<GameObject*> roots = _inner.Build(scene);
        // Runs once for each root, so a tuning function must cope with roots that lack the
        // component it looks for. Each does so by looping over nothing.
        for (GameObject* root : roots) _tune(*root);
        return roots;
    }
    const std::string& Name() const override { return _inner.Name(); }

  private:
    const snoot::Template& _inner;
    std::function<void(GameObject&)> _tune;
};

// T has to be named at the call, because it cannot be deduced from a lambda passed as a
// std::function.
template <class T>
void Each(GameObject& root, const std::function<void(T&)>& f) {
    for (T* t : root.GetComponentsInChildren<T>(true)) f(*t);
}

FlowWorld::FlowWorld(Options o) : options(std::move(o)) {
    log = std::make_unique<snoot::LogCapture>(engine.GetLog());
    // A null storedData and a negative storedSound leave their keys absent, as on a first start; a
    // storedSound of 0 is written as a real value.
    if (options.storedData) engine.Prefs().SetString("Data", options.storedData);
    if (options.storedSound >= 0) engine.Prefs().SetInt("Sound", options.storedSound);
}

FlowWorld::~FlowWorld() {
    // The capture is attached to the engine's log, so it is dropped here, before any member is
    // destroyed.
    log.reset();
}

void FlowWorld::Load() {
    // The skeleton is a member because the level templates keep a pointer to it and build their
    // characters after Load has returned.
    _skeleton.character = "dog";
    _skeleton.animations = {"idle", "joy", "cry", "fear", "idleWithoutNose"};
    const snoot::SkeletonData* skeleton = &_skeleton;
    std::vector<const snoot::Template*> levels;
    for (size_t i = 0; i < options.levels.size(); ++i) {
        // Copied because describe runs when the level is built, long after this loop has moved on.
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
            // Without characters the level gets no LevelAnimationsController either, so a test can
            // run a level that has nothing to animate.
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
        // Names follow the index, Level0, Level1 and so on. _templates owns the templates and
        // levels holds plain pointers; these stay valid while the vector grows, since only the
        // unique_ptrs move.
        _templates.push_back(std::make_unique<snoot::CodeTemplate>("Level" + std::to_string(i), describe));
        levels.push_back(_templates.back().get());
    }

    std::string error;
    const snoot::Template* main = LoadMainScene(&error);
    if (!main) throw std::runtime_error(error);
    const Options o = options;
    // Captures a copy of the options because _coin keeps this function after Load returns. The
    // lambda for the scene can refer to locals, as its template is itself a local of this call.
    auto tuneCoin = [o](GameObject& root) {
        Each<Level::CoinMove>(root, [&](Level::CoinMove& m) { m.moveTime = o.coinMoveTime; });
    };
    TunedTemplate scene(*main, [&](GameObject& root) {
        Each<Level::LevelsController>(root, [&](Level::LevelsController& c) {
            // Replaces the shipped list as a whole, so level numbers in a test count through
            // options.levels.
            c.levels = levels;
            c.AddNewLevelsForUpdate = o.addNewLevelsForUpdate;
            c.FirstActualLevelInList = o.firstActualLevelInList;
        });
        Each<Level::SavesController>(root,
                                     [&](Level::SavesController& c) { c.autosaveTime = o.autosaveTime; });
        Each<Level::CoinsManager>(root, [&](Level::CoinsManager& c) { c.CoinsForCompleteLevel = o.prize; });
        Each<Level::UiController>(root, [&](Level::UiController& c) { c.delayEndGame = o.delayEndGame; });
        Each<Level::LoadCanvas>(root, [&](Level::LoadCanvas& c) { c.loadDelay = o.loadDelay; });
        Each<Level::WinCanvas>(root, [&](Level::WinCanvas& c) {
            c.coinsSpawned = o.coinsSpawned;
            c.spawnInterval = o.spawnInterval;
            if (c.coinPrefab) {
                // The wrapper takes the shipped prefab before coinPrefab is pointed at the
                // wrapper, so each spawned coin is the shipped one with its moveTime changed. The
                // canvas holds only a plain pointer; _coin keeps the wrapper alive.
                _coin = std::make_unique<TunedTemplate>(*c.coinPrefab, tuneCoin);
                c.coinPrefab = _coin.get();
            }
        });
        if (!o.multiplyButton) return;
        Each<Level::EndGameCanvas>(root, [&](Level::EndGameCanvas& end) {
            GameObject* win = end.win.Get();
            if (!win) return;
            // The button is created under the win panel, so it shows and hides with it, and both
            // canvases are pointed at the same object.
            end.multiplieButton = Button(*win, "MultiplieButton");
            if (auto* panel = win->GetComponent<Level::WinCanvas>())
                panel->returnButton = &end.multiplieButton->GetGameObject();
        });
    });
    engine.GetScene().Load(scene);
}

void FlowWorld::Run(double seconds) {
    // Rounds because the quotient may fall just short of a whole number: 49.9999 gives 50 frames,
    // where truncation would give 49.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) Frame();
}

// False means either that no such button was found or that the button did not accept the click, so
// a test can also assert that a click is impossible.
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

Level::CoinsText& FlowWorld::CoinsCounter() {
    GameObject* panel = Find("CoinsPanel");
    Level::CoinsText* counter = panel ? panel->GetComponentInChildren<Level::CoinsText>(true) : nullptr;
    // Throws with a clear message if the scene loses its counter or label, so CoinsLabel can use
    // the text without a check of its own.
    if (!counter || !counter->text)
        throw std::runtime_error("the main scene has no coin counter with a label");
    return *counter;
}
snoot::UiText& FlowWorld::CoinsLabel() {
    return *CoinsCounter().text;
}

// Adds the objects one after another with no frame in between, so the level receives them all
// within the same frame. With 0 nothing happens.
void FlowWorld::Win(int objects) {
    for (int i = 0; i < objects; ++i) Level::LevelLocalStateController::Instance()->AddWinObject();
}

void FlowWorld::Lose() {
    Level::LevelLocalStateController::Instance()->Lose();
}

std::vector<nlohmann::ordered_json> FlowWorld::Events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    // Every recorded event needs an "event" field, since operator[] on const JSON does not add a
    // missing key. Matches are copied in recorded order, so the result stays valid while events
    // grows.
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
    // The fallback marks a key that was never written, which a test can then tell from stored
    // data.
    return engine.Prefs().GetString("Data", "<absent>");
}

// Names every canvas that is switched on, in the order of this list, joined by "+". MainCanvas and
// EndGameCanvas together give "MainCanvas+EndGameCanvas", so a test expecting one screen also
// fails when a second is left open. Canvases that are not found are skipped.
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
