/*
 * Builds a content root in the temp folder, loads level and prefab templates from it, and drives
 * the flow world through the start screen into a level whose objects tests can then reach by path.
 * The constructor fills the type registry before handing it to the content library, and loads the
 * flow world last. Play() has to come before At(), which walks down from the level object that
 * Play() stores. Setup failures are thrown as std::runtime_error with the file or path in the text
 * where one is known.
 */
#include "game/mechanisms/level_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include <snoot/assets.h>
#include <snoot/render.h>
#include <snoot/script.h>

#include "game/boot.h"
#include "game/level/levels_controller.h"

namespace NoseTest {

namespace fs = std::filesystem;

namespace {

// Hard links where the file system allows them (cheap), copies otherwise.
void Mirror(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // A hard link shares its data with the source file, so a test that wrote into a mirrored file
    // in place would also change the source tree.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (ec) {
        // The failed attempt may have left part of the tree behind, and the second copy has no
        // overwrite option, so it would throw on the first file already there. This copy has no
        // error code either: if it fails too, the exception reaches the test.
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }
}

struct Scratch {
    fs::path root;
    Scratch() {
        // The process id keeps test programs running side by side out of each other's folder. A
        // folder left by an earlier process that had the same id is cleared first.
        root = fs::temp_directory_path() / ("snoot-level-tests-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path source = fs::path(SNOOT_SOURCE_DIR);
        for (const auto& entry : fs::directory_iterator(source / "content"))
            if (entry.is_directory()) Mirror(entry.path(), root / entry.path().filename());
        Mirror(source / "tests" / "fixtures" / "levels", root / "levels");
    }
    ~Scratch() {
        // The error-code overload keeps a failed clean-up from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

const std::string& ScratchContentRoot() {
    // Built on the first call and kept until the program exits, so the mirroring is paid for once
    // per process. The string is made after the folder and therefore destroyed before it.
    static Scratch scratch;
    static const std::string root = scratch.root.string();
    return root;
}

LevelWorld::LevelWorld(FlowTest::Options options) : flow(std::move(options)) {
    physics = flow.engine.GetSystem<snoot::PhysicsSystem>();
    Game::RegisterTypes(registry);
    library = std::make_unique<snoot::ContentLibrary>(ScratchContentRoot(), registry);
    snoot::RegisterStandardAssetKinds(*library, flow.audio);
    flow.Load();
}

const snoot::Template& LevelWorld::LevelTemplate(const std::string& file) {
    std::string error;
    const snoot::Template* t = library->LoadTemplate("levels/" + file, &error);
    if (!t) throw std::runtime_error("cannot load level " + file + ": " + error);
    return *t;
}

const snoot::Template& LevelWorld::Prefab(const std::string& file) {
    std::string error;
    const snoot::Template* t = library->LoadTemplate("templates/" + file, &error);
    if (!t) throw std::runtime_error("cannot load prefab " + file + ": " + error);
    return *t;
}

snoot::GameObject& LevelWorld::Play(const std::string& file) {
    const snoot::Template& t = LevelTemplate(file);
    flow.Run(1.5);  // past the start-up loading screen
    // The list is cut down to this one level, so the click below has no other to start.
    flow.Levels().levels = {&t};
    if (!flow.Click("PlayButton")) throw std::runtime_error("the Play button did not take the click");
    bool shown = RunUntil([this] { return flow.ActiveScreen() == "GamePlayMenu"; }, 4);
    if (!shown) throw std::runtime_error("the gameplay screen never showed for " + file);
    level = flow.Levels().ActiveLevel();
    if (!level) throw std::runtime_error("no level instance after the spawn of " + file);
    Frame();  // the level's components start (and subscribe to the level's end)
    return *level;
}

void LevelWorld::RunScript(const std::string& text, double seconds) {
    std::string error;
    auto script = snoot::ParseScript(text, "test script", &error);
    if (!script) throw std::runtime_error(error);
    // The player gets the current engine time as its start, which makes the script's times count
    // from this call. Each pass applies the script before the frame, so input due now is seen by
    // that frame.
    snoot::ScriptPlayer player(std::move(*script), flow.engine.GetTime().time);
    for (double t = 0; t < seconds; t += kFrame) {
        if (player.Apply(flow.engine, nullptr) == snoot::ScriptPlayer::Outcome::Failed)
            throw std::runtime_error(player.Error());
        Frame();
    }
}

snoot::GameObject& LevelWorld::At(const std::string& path) {
    if (!level) throw std::runtime_error("no level is playing");
    snoot::Transform* t = &level->GetTransform();
    size_t start = 0;
    // Takes one name per pass: for "Rod/Picture" the slash is at 3, so "Rod" is looked up, start
    // becomes 4, and "Picture" is looked up last because no slash follows.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->Find(name);
        if (!t) throw std::runtime_error("the level has no object " + path);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t->GetGameObject();
}

snoot::BoxCollider& LevelWorld::Thing(const std::string& tag, std::optional<Level::ObjectType> type) {
    snoot::GameObject* o = flow.engine.GetScene().CreateObject("Thing");
    o->SetTag(tag);
    o->GetTransform().SetPosition({60, 60, 0});
    if (type) o->AddComponent<Level::ObjectTypeInfo>()->type = *type;
    return *o->AddComponent<snoot::BoxCollider>();
}

std::vector<bool> LevelWorld::Ends() const {
    std::vector<bool> out;
    for (auto& e : flow.Events("level_end")) out.push_back(e["win"].get<bool>());
    return out;
}

int LevelWorld::CountSound(const std::string& clip) const {
    int n = 0;
    // The comparison adds 0 or 1, so "bomb", "laser", "bomb" counts 2 for "bomb".
    for (const std::string& s : flow.Sounds()) n += s == clip;
    return n;
}

}  // namespace NoseTest
