/*
 * Turns the LEVEL word into option settings: a short run of digits is an index, anything else must
 * be an existing file. A file outside the content folder makes Open copy the whole folder and
 * point the options at the copy. The destructor deletes that copy, so the object must live until
 * play is over.
 */
#include "app/level_source.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace App {

namespace fs = std::filesystem;

bool LevelSource::Open(const std::string& level, Options& o, std::string* error) {
    bool digits = !level.empty() && level.find_first_not_of("0123456789") == std::string::npos;
    // Fewer than six digits keeps std::stoi in range; "1234567" is tried as a file name.
    if (digits && level.size() < 6) {
        _index = std::stoi(level);
        o.level = _index;
        _label = "level index " + level;
        return true;
    }
    std::error_code ec;
    fs::path file = fs::weakly_canonical(fs::path(level), ec);
    if (ec || !fs::is_regular_file(file))
        return *error = "no level file or level index '" + level + "'", false;
    _label = file.filename().string();
    _index = 0;
    o.level = 0;
    fs::path root = fs::weakly_canonical(fs::path(o.content), ec);
    // With root /c, /c/levels/a gives levels/a, while /d/a gives ../d/a and goes on to the copy.
    fs::path inside = file.lexically_relative(root);
    if (!ec && !inside.empty() && *inside.begin() != "..") {
        o.levelFile = inside.generic_string();
        return true;
    }
    // Outside the content folder: a scratch copy of the content with the file among its levels.
    std::string pattern = (fs::temp_directory_path() / "snoot-level-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) return *error = "cannot make a scratch folder for " + level, false;
    _scratch = pattern;
    fs::path content = fs::path(_scratch) / "content";
    fs::copy(o.content, content, fs::copy_options::recursive, ec);
    if (!ec) fs::copy_file(file, content / "levels" / ("_tried_" + file.filename().string()), ec);
    if (ec) return *error = "cannot copy the content for " + level + ": " + ec.message(), false;
    o.content = content.string();
    o.levelFile = "levels/_tried_" + file.filename().string();
    return true;
}

LevelSource::~LevelSource() {
    std::error_code ec;
    if (!_scratch.empty()) fs::remove_all(_scratch, ec);
}

}  // namespace App
