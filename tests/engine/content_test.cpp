/*
 * Checks how JSON content files become templates, typed data and scene objects, and which line is
 * reported when they cannot. Most tests on good content share a fixture that joins an engine, a
 * type registry and a library; Probe components write to a static journal as they wake and Counted
 * tallies live components, so wake order and leftovers can be asserted. One table of broken files
 * is run through the library and again through validation, with the same expected lines. The later
 * tests write small content trees of their own in the temporary folder. Counts and texts are tied
 * to the fixture folders, so a changed fixture file usually means a change here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <snoot/assets.h>
#include <snoot/content.h>
#include <snoot/engine.h>

using namespace snoot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Counts the test components alive, so a failed load can be seen to leave nothing behind anywhere.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
    // Copying is forbidden to keep the tally right: a compiler-made copy constructor would not
    // raise alive, yet the copy's destructor would lower it, and one object plus one copy would
    // end at -1.
    Counted(const Counted&) = delete;
};

// The asset kind has to match the key under which TestKinds lists its loader, as that is how a
// picture field finds the code that reads its file.
struct TestPicture {
    static constexpr std::string_view kAssetKind = "picture";
    std::string text;
};

// The type name is what a data file's "type" gives to choose this struct. The owner field is there
// to be misused: data cannot point at scene objects, and the data_object_ref case expects that
// refusal.
struct Palette {
    static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Tests.Palette";
    std::string title;
    std::vector<Color> colors;
    const Template* prefab = nullptr;
    AssetRef<TestPicture> picture;
    Ref<GameObject> owner;
    static void Describe(Fields<Palette>& f) {
        f.Field("title", &Palette::title)
            .Field("colors", &Palette::colors)
            .Field("prefab", &Palette::prefab)
            .Field("picture", &Palette::picture)
            .Field("owner", &Palette::owner);
    }
};

// A second data type, so that a file can hold valid data of the wrong type, both when asked for
// directly and when named by a palette field.
struct Other {
    [[maybe_unused]] static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Tests.Other";
    int n = 0;
    static void Describe(Fields<Other>& f) { f.Field("n", &Other::n); }
};

struct Probe : Component {
    SNOOT_COMPONENT("Tests.Probe")
  public:
    // Shared by all Probes and not owned by them. ContentTest points it at its own vector; in the
    // plain tests it stays null and waking writes nothing.
    static inline std::vector<std::string>* journal = nullptr;
    float speed = 0;
    int count = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> list;
    const Template* prefab = nullptr;
    AssetRef<TestPicture> picture;
    AssetRef<Palette> palette;
    Counted counted;
    // The order of these calls is the order in which the unknown-field error lists the names, so
    // adding or moving a field here also changes the unknown_field line in kBadCases. Only speed
    // is required, which the missing_required case relies on.
    static void Describe(Fields<Probe>& f) {
        f.Field("speed", &Probe::speed, Required)
            .Field("count", &Probe::count)
            .Field("label", &Probe::label)
            .Field("target", &Probe::target)
            .Field("partner", &Probe::partner)
            .Field("list", &Probe::list)
            .Field("prefab", &Probe::prefab)
            .Field("picture", &Probe::picture)
            .Field("palette", &Probe::palette);
    }

  protected:
    // What this component saw of its own fields and of its partner when it woke.
    void Awake() override {
        if (!journal) return;
        std::ostringstream s;
        s << GetGameObject().Name() << " speed=" << speed << " target=" << (target ? target->Name() : "-")
          << " partner=" << (partner ? partner->GetGameObject().Name() : "-");
        // The partner's state is noted as well as its name, which shows that the reference was set
        // even while the component it points at had not woken yet.
        if (partner) s << (partner->HasAwoken() ? " (awake)" : " (asleep)");
        journal->push_back(s.str());
    }
};

// A shelf of templates read on first use, as the game's level list is.
struct Shelf : Component {
    SNOOT_COMPONENT("Tests.Shelf")
  public:
    std::vector<const Template*> items;
    // ReadOnUse puts off reading the named templates until they are checked or built. Required
    // still makes a file that leaves the field out an error.
    static void Describe(Fields<Shelf>& f) { f.Field("items", &Shelf::items, Required | ReadOnUse); }
};

struct Plain : Component {
    SNOOT_COMPONENT("Tests.Plain")
  public:
    int value = 0;
    Counted counted;
    static void Describe(Fields<Plain>& f) { f.Field("value", &Plain::value); }
};

// A class whose Component base does not sit at the start of the object.
struct Noise {
    virtual ~Noise() = default;
    // The values act as markers. If a field of Mixed were written through an address not adjusted
    // for the base class, the write could land here and change them.
    double junk[3] = {1, 2, 3};
};
// Noise must stay the first base. With Component first, the two addresses would normally be equal
// and the test would pass without any pointer adjustment.
struct Mixed : Noise, Component {
    SNOOT_COMPONENT("Tests.Mixed")
  public:
    int value = 0;
    static void Describe(Fields<Mixed>& f) { f.Field("value", &Mixed::value); }
};

// Tests also use this path as the expected start of error lines, because the library quotes the
// content root as it was given.
std::string Fixture(const std::string& name) {
    return std::string(SNOOT_SOURCE_DIR) + "/tests/fixtures/content/" + name;
}

// Tests.Nope must stay unregistered, since the unknown component and unknown data type cases both
// depend on that name being missing.
TypeRegistry MakeRegistry() {
    TypeRegistry r;
    r.RegisterComponent<Probe>();
    r.RegisterComponent<Plain>();
    r.RegisterComponent<Mixed>();
    r.RegisterComponent<Shelf>();
    r.RegisterData<Palette>();
    r.RegisterData<Other>();
    return r;
}

// The "picture" kind of the tests: the file's text; a file that starts with "bad" is refused.
AssetKinds TestKinds(int* loads = nullptr) {
    // The counter is captured as a pointer, so it has to outlive every library that holds the
    // loader. Without one the loader works the same and counts nothing.
    return {
        {"picture", [loads](const std::filesystem::path& file, std::string* error) -> std::shared_ptr<void> {
             if (loads) ++*loads;
             std::ifstream in(file);
             std::string text;
             std::getline(in, text);
             // The comma expression first stores the message and then returns nullptr, which
             // becomes the empty shared_ptr that marks the failure. The error pointer has to be
             // valid here.
             if (text.starts_with("bad")) return *error = "not a picture", nullptr;
             // The result is handed on as shared_ptr<void>, yet it still destroys a TestPicture,
             // because the deleter was fixed when make_shared created it.
             return std::make_shared<TestPicture>(TestPicture{text});
         }}};
}

// Members are built in the order written, and that order matters: the scene reference needs the
// engine, and the library needs the registry it is given. Keep both after what they use.
struct ContentTest : ::testing::Test {
    std::vector<std::string> journal;
    TypeRegistry registry = MakeRegistry();
    int pictureLoads = 0;
    Engine engine;
    Scene& scene = engine.GetScene();
    ContentLibrary library{Fixture("good"), registry};

    ContentTest() {
        for (auto& [kind, loader] : TestKinds(&pictureLoads)) library.RegisterAssetKind(kind, loader);
        Probe::journal = &journal;
    }
    // The journal vector dies with this fixture while the static pointer lives on. Without the
    // reset, a Probe waking in a later plain test would write into a destroyed vector.
    ~ContentTest() override { Probe::journal = nullptr; }

    // ASSERT macros need a function that returns void, so a failed load is recorded with EXPECT
    // and the exception then ends the test. The template belongs to the library, and asking for
    // the same file again gives the same object.
    const Template& Load(const std::string& file) {
        std::string error;
        const Template* t = library.LoadTemplate(file, &error);
        EXPECT_NE(t, nullptr) << error;
        if (!t) throw std::runtime_error(error);
        return *t;
    }
    // A null parent gives a null child, so lookups can be chained and the mistake shows up at the
    // next check for null.
    static GameObject* Child(GameObject* o, const std::string& name) {
        Transform* t = o ? o->GetTransform().Find(name) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    }
};

TEST_F(ContentTest, SceneWithTwoRootsLoadsPlacementFlagsFieldsAndReferences) {
    // Two different functions share a name here: the fixture's Load reads the file into a
    // template, and the scene's Load builds objects from that template.
    scene.Load(Load("scenes/main.json"));
    ASSERT_EQ(scene.Roots().size(), 2u);
    GameObject* canvas = scene.Roots()[0];
    GameObject* world = scene.Roots()[1];
    EXPECT_EQ(canvas->Name(), "Canvas");
    EXPECT_EQ(world->Name(), "World");
    EXPECT_EQ(canvas->Layer(), 5);
    GameObject* button = Child(canvas, "PlayButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Tag(), "Button");
    EXPECT_EQ(button->GetComponent<Plain>()->value, 1);
    EXPECT_FALSE(button->GetComponent<Plain>()->Enabled());
    EXPECT_FALSE(Child(canvas, "Hidden")->ActiveSelf());
    EXPECT_NEAR(world->GetTransform().LocalEulerAngles().z, 45, 1e-3);

    auto* probe = world->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->target.Get(), button);  // a path from the other root
    GameObject* boss = Child(world, "Boss");
    ASSERT_NE(boss, nullptr);
    // The path in the file names an object, and the type of the field decides which component on
    // it is meant, here the boss's Probe.
    EXPECT_EQ(probe->partner.Get(), boss->GetComponent<Probe>());
    // Comparing addresses is enough, because the library keeps one template per file and the field
    // points at that one.
    EXPECT_EQ(probe->prefab, &Load("templates/monster.json"));
    ASSERT_TRUE(probe->picture);
    EXPECT_EQ(probe->picture->text, "smile");
    ASSERT_TRUE(probe->palette);
    EXPECT_EQ(probe->palette->title, "warm");

    // The instance keeps its template's tag, layer, rotation and scale and takes its own name and position.
    EXPECT_EQ(boss->Tag(), "Interact");
    EXPECT_EQ(boss->Layer(), 3);
    EXPECT_EQ(boss->GetTransform().LocalPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(boss->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(boss->GetTransform().LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(Child(boss, "Eye")->GetTransform().LocalPosition(), (Vec3{0, 0.5f, -1}));
    EXPECT_NE(Child(world, "Pack"), nullptr);
}

TEST_F(ContentTest, EachCopyOfATemplateIsIndependentAndPointsInsideItself) {
    const Template& monster = Load("templates/monster.json");
    GameObject* a = scene.Instantiate(monster, Vec3{10, 0, 0}, Quat::Identity());
    GameObject* b = scene.Instantiate(monster, Vec3{20, 0, 0}, Quat::Identity());
    ASSERT_NE(a, b);
    // The four references use different ways of writing a path, and each must be resolved anew for
    // each copy. If they were resolved once for the template, both copies would point at the same
    // objects.
    for (GameObject* copy : {a, b}) {
        GameObject* eye = Child(copy, "Eye");
        ASSERT_NE(eye, nullptr);
        auto* root = copy->GetComponent<Probe>();
        auto* eyeProbe = eye->GetComponent<Probe>();
        EXPECT_EQ(root->target.Get(), eye);        // "./Eye"
        EXPECT_EQ(root->partner.Get(), eyeProbe);  // "Monster/Eye"
        EXPECT_EQ(eyeProbe->target.Get(), copy);   // "Monster"
        EXPECT_EQ(eyeProbe->partner.Get(), root);  // ".."
    }
    // A change to one copy must reach neither the template nor its other copies, so b still reads
    // the value from the file.
    a->GetComponent<Probe>()->label = "changed";
    EXPECT_EQ(b->GetComponent<Probe>()->label, "monster");
    EXPECT_EQ(a->GetTransform().Position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(b->GetTransform().Position(), (Vec3{20, 0, 0}));
}

TEST_F(ContentTest, NestedInstanceTakesItsOverridesAndKeepsItsOwnReferences) {
    GameObject* pack = scene.Instantiate(Load("templates/pack.json"), Vec3{}, Quat::Identity());
    GameObject* anchor = Child(pack, "Anchor");
    GameObject* leader = Child(pack, "Leader");
    GameObject* plainCopy = Child(pack, "Monster");  // an instance without a name keeps its template's
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(plainCopy, nullptr);
    EXPECT_EQ(pack->GetComponent<Plain>()->value, 3);

    // The leader mixes values from two files. Its speed, target and list come from the pack's
    // override, while label and partner still come from the monster template.
    auto* probe = leader->GetComponent<Probe>();
    EXPECT_EQ(probe->speed, 9);
    EXPECT_EQ(probe->label, "monster");      // not overridden: the template's value
    EXPECT_EQ(probe->target.Get(), anchor);  // the override's path, in the pack's file
    // An overridden list replaces the template's list and is not added to it. The template lists
    // one entry, its Eye, so appending would have given three.
    ASSERT_EQ(probe->list.size(), 2u);
    EXPECT_EQ(probe->list[0].Get(), anchor);
    EXPECT_EQ(probe->list[1].Get(), Child(leader, "Eye"));
    // The template's own paths still name its root "Monster", although this copy is called "Leader".
    EXPECT_EQ(probe->partner.Get(), Child(leader, "Eye")->GetComponent<Probe>());
    EXPECT_EQ(leader->GetTransform().LocalPosition(), (Vec3{5, 0, 0}));

    // The copy without overrides shows that the leader's values were set on the leader alone: its
    // speed is still 1.5, not 9, and its list holds just its own Eye.
    auto* other = plainCopy->GetComponent<Probe>();
    EXPECT_EQ(other->speed, 1.5f);
    EXPECT_EQ(other->target.Get(), Child(plainCopy, "Eye"));
    EXPECT_THAT(other->list, ElementsAre(Ref<GameObject>(Child(plainCopy, "Eye"))));

    // An override to none is not undone by the reference the template had set on that field.
    GameObject* quiet = Child(pack, "Quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->GetComponent<Probe>()->target);
    // Clearing one reference leaves the others alone: the partner was not overridden and still
    // resolves inside this copy.
    EXPECT_EQ(quiet->GetComponent<Probe>()->partner.Get(), Child(quiet, "Eye")->GetComponent<Probe>());
}

// Building has to finish setting fields and references on the whole tree before the first Awake.
// Filling and waking one object at a time would show the root's partner as "-" in the first line.
TEST_F(ContentTest, EveryFieldAndReferenceIsSetBeforeAnyAwake) {
    scene.Instantiate(Load("templates/monster.json"), Vec3{}, Quat::Identity());
    // The root wakes first and already sees its child's component, which is still asleep.
    EXPECT_THAT(journal, ElementsAre("Monster speed=1.5 target=Eye partner=Eye (asleep)",
                                     "Eye speed=2 target=Monster partner=Monster (awake)"));
}

TEST_F(ContentTest, FilesAreLoadedOnceAndDataIsTyped) {
    const Template* a = library.LoadTemplate("templates/monster.json");
    // The path is normalised before the lookup: "templates/.." cancels out and "." drops away,
    // which leaves templates/monster.json. Otherwise the same file would be loaded as a second
    // template.
    const Template* b = library.LoadTemplate("templates/../templates/./monster.json");
    EXPECT_EQ(a, b);
    ASSERT_TRUE(library.LoadTemplate("scenes/main.json"));
    const Palette* palette = library.LoadData<Palette>("data/palette.json");
    ASSERT_NE(palette, nullptr);
    EXPECT_THAT(palette->colors, ElementsAre(Color{1, 0, 0, 1}, Color{0, 1, 0, 1}));
    EXPECT_EQ(palette->prefab, a);
    EXPECT_EQ(palette->picture->text, "smile");
    EXPECT_EQ(pictureLoads, 1);  // asked for by the scene and by the palette

    std::string error;
    EXPECT_EQ(library.LoadData<Other>("data/palette.json", &error), nullptr);
    // The file itself is fine and the caller asked for the wrong type, so the line starts with the
    // content root instead of a file path. For the same reason neither of these two requests adds
    // to Errors().
    EXPECT_EQ(error, Fixture("good") + ": \"data/palette.json\" holds Tests.Palette, not Tests.Other");
    EXPECT_EQ(library.LoadTemplate("data/palette.json", &error), nullptr);
    EXPECT_EQ(error, Fixture("good") + ": \"data/palette.json\" is a data file, not a scene or template");
    EXPECT_TRUE(library.Errors().empty());
}

TEST_F(ContentTest, FieldsReachAClassWhoseComponentBaseIsNotFirst) {
    GameObject* o = scene.Instantiate(Load("templates/mixed.json"), Vec3{}, Quat::Identity());
    auto* mixed = o->GetComponent<Mixed>();
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->value, 7);
    // The markers in Noise are checked too, as a right value alone would not show that nothing was
    // written over the first base.
    EXPECT_EQ(mixed->junk[0], 1);
    EXPECT_EQ(mixed->junk[2], 3);
}

// Each broken file gives exactly one line naming the file, the object, the component and the field, and
// leaves nothing behind: no object in the scene and no component alive anywhere.
struct BadCase {
    const char* file;
    const char* line;  // "@" stands for the content root; a line ending in "..." is matched by its start
};
// Keep one row per broken file and one broken file per row. Both tests compare their number of
// errors with the size of this table plus one, the extra being templates/broken.json, which is
// reached through nested_broken.json.
const BadCase kBadCases[] = {
    {"unknown_component.json", "@/unknown_component.json: Level/Rod (Tests.Nope): unknown component type"},
    {"unknown_field.json",
     "@/unknown_field.json: Level (Tests.Probe).sped: unknown field (fields: speed, count, label, target, "
     "partner, "
     "list, prefab, picture, palette)"},
    {"missing_required.json", "@/missing_required.json: Level (Tests.Probe).speed: missing required field"},
    {"wrong_kind.json", "@/wrong_kind.json: Level (Tests.Probe).speed: expected a number, got \"fast\""},
    {"no_object.json", "@/no_object.json: Level/Rod (Tests.Probe).target: no object \"Level/Platfrom\""},
    {"no_component.json",
     "@/no_component.json: Level (Tests.Probe).partner: object \"Level/Plain\" has no Tests.Probe"},
    {"missing_file.json",
     "@/missing_file.json: Level (Tests.Probe).prefab: no file \"templates/nothere.json\""},
    {"outside_root.json",
     "@/outside_root.json: Level (Tests.Probe).prefab: path \"../good/templates/monster.json\" leaves the "
     "content root"},
    {"absolute_path.json",
     "@/absolute_path.json: Level (Tests.Probe).prefab: path \"/etc/hostname\" is absolute; paths are "
     "relative to "
     "the content root"},
    {"ambiguous.json",
     "@/ambiguous.json: Level (Tests.Probe).target: object path \"Level/Rod\" is ambiguous: 2 objects named "
     "\"Rod\""},
    {"leaves_file.json",
     "@/leaves_file.json: Solo (Tests.Probe).target: object path \"../Outside\" leaves the file"},
    {"nested_broken.json",
     "@/templates/broken.json: Broken (Tests.Probe).speed: expected a number, got \"x\" (via "
     "@/nested_broken.json: "
     "Level/Inner)"},
    {"parse_error.json", "@/parse_error.json: bad JSON at line 2, column 1: ..."},
    {"duplicate_key.json", "@/duplicate_key.json: duplicate key \"kind\""},
    {"missing_kind.json", "@/missing_kind.json: missing \"kind\" (\"scene\", \"template\" or \"data\")"},
    {"unknown_key.json",
     "@/unknown_key.json: Level: unknown key \"posiiton\" (an object has: name, tag, layer, active, "
     "position, "
     "rotation, scale, components, children)"},
    {"loop.json", "@/loop.json: Self/Again: files refer to each other in a loop: loop.json -> loop.json"},
    {"data_mismatch.json",
     "@/data_mismatch.json: Level (Tests.Probe).palette: \"data/other.json\" holds Tests.Other, not "
     "Tests.Palette"},
    {"bad_layer.json", "@/bad_layer.json: Level: \"layer\" must be a whole number from 0 to 31, got 40"},
    {"missing_name.json", "@/missing_name.json: Level/[0]: missing \"name\""},
    {"bad_asset.json",
     "@/bad_asset.json: Level (Tests.Probe).picture: picture \"art/bad.pic\": not a picture"},
    {"instanced_scene.json",
     "@/instanced_scene.json: Level/S: \"templates/scene.json\" is a scene file; only template files can be "
     "instanced"},
    {"override_missing.json",
     "@/override_missing.json: Level/Ok (Tests.Plain): the template's root has no such component"},
    {"override_bad_value.json",
     "@/override_bad_value.json: Level/Ok (Tests.Probe).speed: expected a number, got \"x\""},
    {"data_object_ref.json",
     "@/data_object_ref.json: (Tests.Palette).owner: data cannot point at scene objects (\"Level\")"},
    {"unknown_data_type.json", "@/unknown_data_type.json: (Tests.Nope): unknown data type"},
};

// Replaces each "@", not just the first, because a line with "via" names two files. An expected
// text can therefore not contain an "@" of its own.
std::string Expand(const std::string& pattern, const std::string& root) {
    std::string s;
    for (char c : pattern) s += c == '@' ? root : std::string(1, c);
    return s;
}

void ExpectLine(const std::string& actual, const std::string& expected, const std::string& file) {
    // The three dots are cut off and the rest must be the start of the actual line. The parse
    // error uses this, so the test does not depend on the wording that follows the position.
    if (expected.ends_with("..."))
        EXPECT_THAT(actual, StartsWith(expected.substr(0, expected.size() - 3))) << file;
    else
        EXPECT_EQ(actual, expected) << file;
}

TEST(ContentBadTest, EachBrokenFileGivesOneLineAndLeavesNothing) {
    TypeRegistry registry = MakeRegistry();
    Engine engine;
    const std::string root = Fixture("bad");
    ContentLibrary library(root, registry);
    for (auto& [kind, loader] : TestKinds()) library.RegisterAssetKind(kind, loader);
    // One library serves all rows, so the failures gather in Errors() and an earlier broken file
    // must not disturb a later one.
    for (const BadCase& c : kBadCases) {
        std::string error;
        EXPECT_FALSE(library.Load(c.file, &error)) << c.file;
        ExpectLine(error, Expand(c.line, root), c.file);
        EXPECT_EQ(engine.GetScene().ObjectCount(), 0u) << c.file;
        // The tally is global, so zero also covers components that were built for a trial and
        // never reached the engine's scene.
        EXPECT_EQ(Counted::alive, 0) << c.file;
        // A failed file is not read again: asking again gives the same line.
        std::string again;
        // The repeated request must not add a second entry either, which the count after the loop
        // confirms.
        EXPECT_FALSE(library.Load(c.file, &again));
        EXPECT_EQ(again, error);
    }
    // Every failed file once (the nested broken template has its own line too).
    EXPECT_EQ(library.Errors().size(), std::size(kBadCases) + 1);
}

TEST(ContentValidateTest, GoodContentPassesAndAssetFoldersAreNotReadAsContent) {
    TypeRegistry registry = MakeRegistry();
    std::ostringstream out;
    // The return value is the exit status, 0 for good content, and the summary goes to the given
    // stream. The whole output is compared, so one unexpected error line would fail the test.
    EXPECT_EQ(RunValidate(Fixture("good"), registry, out, TestKinds()), 0);
    // scenes/main, templates/monster, pack, mixed, data/palette, other; art/notes.json and solutions/
    // skipped.
    EXPECT_EQ(out.str(), "content ok: 6 files\n");
}

TEST(ContentValidateTest, BrokenContentListsEveryBrokenFileAndFails) {
    TypeRegistry registry = MakeRegistry();
    const std::string root = Fixture("bad");
    size_t files = 0;
    std::vector<std::string> lines = ValidateContent(root, registry, TestKinds(), &files);
    EXPECT_EQ(lines.size(), std::size(kBadCases) + 1);
    // Each expected line is searched for in the whole list, so the test does not depend on the
    // order in which the files are visited.
    for (const BadCase& c : kBadCases) {
        std::string want = Expand(c.line, root);
        bool found = false;
        for (auto& line : lines)
            found = found || line == want ||
                    (want.ends_with("...") && line.starts_with(want.substr(0, want.size() - 3)));
        EXPECT_TRUE(found) << want;
    }
    // Here broken.json is reported in its own right, without the "via" tail. Contains compares
    // whole lines, so the longer line from nested_broken.json cannot satisfy it.
    EXPECT_THAT(lines,
                ::testing::Contains(Expand("@/templates/broken.json: Broken (Tests.Probe).speed: expected a "
                                           "number, got \"x\"",
                                           root)));
    std::ostringstream out;
    // This is a second, separate validation of the same folder, and its summary must agree with
    // the lines and files counted by the first.
    EXPECT_EQ(RunValidate(root, registry, out, TestKinds()), 1);
    EXPECT_THAT(out.str(), HasSubstr("content: " + std::to_string(lines.size()) + " errors in " +
                                     std::to_string(files) + " files\n"));
    EXPECT_THAT(ValidateContent(root + "/nothere", registry), ElementsAre(root + "/nothere: no such folder"));
}

TEST(ContentPathTest, ALinkThatLeadsOutOfTheRootIsRefused) {
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / ("snoot_content_test_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "root");
    // The file outside the root is a valid template, so a refusal can only be due to where it
    // lies.
    std::ofstream(base / "secret.json") << R"({"kind": "template", "root": {"name": "Secret"}})";
    std::ofstream(base / "root" / "inside.json") << R"({"kind": "template", "root": {"name": "Inside"}})";
    fs::create_symlink(base / "secret.json", base / "root" / "link.json");
    // A linked folder leads out as well, for every file in it, while a real folder beside it does not.
    fs::create_directories(base / "away");
    std::ofstream(base / "away" / "far.json") << R"({"kind": "template", "root": {"name": "Far"}})";
    fs::create_symlink(base / "away", base / "root" / "linked");
    fs::create_directories(base / "root" / "real");
    std::ofstream(base / "root" / "real" / "near.json")
        << R"({"kind": "template", "root": {"name": "Near"}})";
    TypeRegistry registry = MakeRegistry();
    ContentLibrary library(base / "root", registry);
    std::string error;
    // The message repeats the path as it was asked for and not the place the link leads to. The
    // second path contains no linked file, just a linked folder on the way.
    for (std::string file : {"link.json", "linked/far.json"}) {
        EXPECT_EQ(library.LoadTemplate(file, &error), nullptr) << file;
        EXPECT_EQ(error, (base / "root").string() + ": path \"" + file + "\" leads outside the content root");
    }
    // Real files in the same root still load, which shows that the check refuses the links and not
    // the folder as a whole.
    EXPECT_NE(library.LoadTemplate("inside.json", &error), nullptr) << error;
    EXPECT_NE(library.LoadTemplate("real/near.json", &error), nullptr) << error;
    fs::remove_all(base);
}

// A template named by a ReadOnUse field is only found when the scene loads: it is read, checked and
// trial-built the first time it is checked or built, and a broken one fails there with its own line, leaving
// the loaded scene alone. A file that is not there still fails the scene at once.
TEST(ContentOnUseTest, ATemplateReadOnUseIsCheckedWhenFirstUsed) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("snoot_content_on_use_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "art");
    std::ofstream(root / "art" / "face.pic") << "face\n";
    std::ofstream(root / "good.json")
        << R"({"kind": "template", "root": {"name": "Good", "components": [{"type": "Tests.Probe",
              "fields": {"speed": 1, "picture": "art/face.pic"}}]}})";
    std::ofstream(root / "broken.json")
        << R"({"kind": "template", "root": {"name": "Broken", "components": [{"type": "Tests.Probe",
              "fields": {"speed": "x"}}]}})";
    std::ofstream(root / "data.json") << R"({"kind": "data", "type": "Tests.Other", "fields": {"n": 1}})";
    // Writes a scene with a single Shelf whose items are the given JSON list. Scenes made this way
    // differ only in the files they name.
    auto shelfScene = [&](const std::string& name, const std::string& items) {
        std::ofstream(root / name) << R"({"kind": "scene", "roots": [{"name": "Shelf", "components": [
              {"type": "Tests.Shelf", "fields": {"items": [)" +
                                          items + "]}}]}]}";
    };
    // The good file is listed twice to show that both entries share one template. The data file is
    // valid content of the wrong kind, which also must not come to light while the scene loads.
    shelfScene("shelf.json", R"("good.json", "broken.json", "data.json", "good.json")");
    shelfScene("missing.json", R"("good.json", "nothere.json")");

    TypeRegistry registry = MakeRegistry();
    Engine engine;
    int pictureLoads = 0;
    ContentLibrary library(root, registry);
    for (auto& [kind, loader] : TestKinds(&pictureLoads)) library.RegisterAssetKind(kind, loader);
    std::string error;
    // Whether a named file exists is checked while the scene loads, although its content is not
    // read until it is used.
    EXPECT_EQ(library.LoadTemplate("missing.json", &error), nullptr);
    EXPECT_EQ(error, root.string() + "/missing.json: Shelf (Tests.Shelf).items: no file \"nothere.json\"");

    const Template* scene = library.LoadTemplate("shelf.json", &error);
    ASSERT_NE(scene, nullptr) << error;
    // The good template names a picture, so a count of zero shows that its references were not
    // followed yet.
    EXPECT_EQ(pictureLoads, 0) << "no item was read with the scene";
    EXPECT_EQ(library.Errors().size(), 1u) << "only missing.json failed";
    engine.GetScene().Load(*scene);
    Shelf* shelf = engine.GetScene().FindFirstObjectOfType<Shelf>();
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->items.size(), 4u);
    EXPECT_EQ(shelf->items[0], shelf->items[3]) << "one template per file";
    // Until the file is read its root's name is unknown, so the template goes by its file name,
    // broken.json, and not by "Broken".
    EXPECT_EQ(shelf->items[1]->Name(), "broken.json");

    struct Case {
        size_t item;
        const char* line;  // empty when the item builds
    };
    const Case cases[] = {
        {0, ""},
        {1, "/broken.json: Broken (Tests.Probe).speed: expected a number, got \"x\""},
        {2, "/data.json: \"data.json\" is a data file, not a scene or template"},
    };
    for (const Case& c : cases) {
        const Template& item = *shelf->items[c.item];
        std::string line;
        // The first character of the expected line tells the two outcomes apart: an empty text
        // means that Ready should succeed and leave the line empty.
        EXPECT_EQ(item.Ready(&line), *c.line == 0) << c.item;
        EXPECT_EQ(line, *c.line ? root.string() + c.line : "") << c.item;
        // The scene already holds the shelf, so the count is compared with its value before the
        // build and not with zero.
        size_t before = engine.GetScene().ObjectCount();
        // Building a broken item gives an empty list, so the loop below has nothing to destroy and
        // the object count must already be back where it was.
        std::vector<GameObject*> built = item.Build(engine.GetScene());
        EXPECT_EQ(built.size(), *c.line ? 0u : 1u) << c.item;
        for (GameObject* o : built) engine.GetScene().DestroyDetached(o);
        EXPECT_EQ(engine.GetScene().ObjectCount(), before) << c.item;
    }
    // The good item was both checked and built, yet its picture was loaded once, so the second
    // step reuses what the first one read.
    EXPECT_EQ(pictureLoads, 1) << "the good item's picture, read once";
    // A failure on first use is recorded with the library's other errors, even though the scene
    // that names the file loaded well.
    EXPECT_THAT(library.Errors(), ::testing::Contains(root.string() + cases[1].line));
    fs::remove_all(root);
}

// The language catalogues are content too: validate reads each one and names a broken one's file and line.
TEST(ContentValidateTest, ABrokenCatalogueIsNamedWithItsLine) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("snoot-validate-locale-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "locale");
    const char* header =
        "msgid \"\"\nmsgstr \"Language: de\\nPlural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";
    std::ofstream(root / "locale" / "de.po") << header << "msgid \"PLAY\"\nmsgstr \"SPIELEN\"\n";
    std::ofstream(root / "locale" / "fr.po") << header << "msgid \"PLAY\"\nmsgstr \"JOUER\n";
    std::ofstream(root / "locale" / "snoot.pot") << "not a catalogue the game shows";
    TypeRegistry registry = MakeRegistry();
    size_t files = 0;
    std::vector<std::string> lines =
        ValidateContent(root.string(), registry, StandardAssetKinds(nullptr), &files);
    // Two files are counted, de.po and fr.po. The .pot file is passed over, or its plain text
    // would have given a second error line.
    EXPECT_EQ(files, 2u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("locale/fr.po"));
    EXPECT_THAT(lines[0], HasSubstr("line 5: a quoted string expected"));
    fs::remove_all(root);
}

}  // namespace
