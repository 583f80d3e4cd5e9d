// Where the game keeps its files on this device, following the XDG base directory rules.
#include <snoot/prefs_store.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace snoot {
namespace {

std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

std::string HomeFolder() {
    if (std::string home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
    // No HOME (a service, a stripped environment): the account database still knows.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "";
}

}  // namespace

namespace {
// $<variable>/snoot when the variable holds an absolute path, else ~/<fallback>/snoot; made when missing.
std::string XdgFolder(const char* variable, const std::filesystem::path& fallback) {
    std::filesystem::path folder;
    if (std::string xdg = AbsoluteFromEnvironment(variable); !xdg.empty()) {
        folder = std::filesystem::path(xdg) / "snoot";
    } else if (std::string home = HomeFolder(); !home.empty()) {
        folder = std::filesystem::path(home) / fallback / "snoot";
    } else {
        folder = "snoot";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder.lexically_normal().string();
}
}  // namespace

std::string DefaultDataDirectory() {
    return XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::string DefaultConfigDirectory() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace snoot
