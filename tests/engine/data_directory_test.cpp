// Where the game keeps its data: the XDG data folder, else the home folder's ~/.local/share.
#include <snoot/prefs_store.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace snoot {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
  public:
    // Keeps the pointer, not a copy of the name, so the name must outlive the object; the tests
    // pass string literals. An empty optional means unset, which is different from an empty
    // string.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // Copied before setenv or unsetenv runs, since either may invalidate the pointer getenv
        // returned. A variable that was not set leaves _old empty, and the destructor then unsets
        // it again.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* _name;
    std::optional<std::string> _old;
};

class DataDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "datadir-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern then holds the real folder's path. A
        // failure here is fatal and skips the test body.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    fs::path _root;
};

TEST_F(DataDirectory, UsesXdgDataHomeAndCreatesIt) {
    ScopedEnv xdg("XDG_DATA_HOME", (_root / "xdg").string());
    ScopedEnv home("HOME", (_root / "home").string());
    const fs::path expected = _root / "xdg" / "snoot";
    EXPECT_EQ(DefaultDataDirectory(), expected.string());
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_FALSE(fs::exists(_root / "home"));
}

TEST_F(DataDirectory, FallsBackToTheHomeFolderWhenXdgIsUnsetEmptyOrRelative) {
    ScopedEnv home("HOME", (_root / "home").string());
    const fs::path expected = _root / "home" / ".local" / "share" / "snoot";
    // Three passes: unset, empty and relative must each lead to the same folder under HOME.
    for (std::optional<std::string> xdg : {std::optional<std::string>{}, std::optional<std::string>{""},
                                           std::optional<std::string>{"relative/data"}}) {
        ScopedEnv setXdg("XDG_DATA_HOME", xdg);
        EXPECT_EQ(DefaultDataDirectory(), expected.string()) << (xdg ? "\"" + *xdg + "\"" : "unset");
        EXPECT_TRUE(fs::is_directory(expected));
        // A relative value, if used, would resolve against the working directory and leave a
        // folder there.
        EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
    }
}

TEST_F(DataDirectory, TheConfigFolderFollowsXdgConfigHomeElseDotConfig) {
    ScopedEnv home("HOME", (_root / "home").string());
    {
        // The inner block ends this override before the relative one below saves and replaces the
        // variable.
        ScopedEnv xdg("XDG_CONFIG_HOME", (_root / "xdg").string());
        EXPECT_EQ(DefaultConfigDirectory(), (_root / "xdg" / "snoot").string());
    }
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
    const fs::path expected = _root / "home" / ".config" / "snoot";
    EXPECT_EQ(DefaultConfigDirectory(), expected.string());
    EXPECT_TRUE(fs::is_directory(expected));
}

}  // namespace
}  // namespace snoot
