// LibraryCore: the content library's cache and loaders (the public face is ContentLibrary in
// snoot/content.h).
//
// Files are keyed by their normalised path inside the root. A file being loaded is marked, so a file that
// needs itself again (directly or through others) is reported as a loop instead of recursing for ever.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <snoot/content.h>
#include <snoot/reflect.h>

namespace snoot::internal {

class FileTemplate;
class OnUseTemplate;

// Why a requested file could not be had: either a complaint about the request ("no file \"x.json\""), which
// the asker puts after its own place, or the whole error line of a broken file, which the asker follows with
// " (via <its place>)" so the line still starts with the file to fix.
struct Problem {
    std::string text;
    bool fileLine = false;
};

// "content/levels/level03.json: Level/Rod (Mechanisms.RodTriggerController).platform"; the parts after the
// file may be empty. An error line is the place, ": ", and the message.
std::string PlaceText(const std::string& display, std::string_view path, std::string_view type = {},
                      std::string_view field = {});
// The line a requester reports for `problem`, given its own place.
std::string ProblemLine(const Problem& problem, const std::string& place);
// "fields: a, b, c" for an unknown-field line.
std::string KnownFields(const TypeInfo& type);

enum class FileKind { Scene, Template, Data };

struct FileEntry {
    enum class State { Loading, Loaded, Failed };
    State state = State::Loading;
    FileKind kind = FileKind::Scene;
    std::unique_ptr<FileTemplate> tmpl;  // scenes and templates
    const TypeInfo* dataType = nullptr;  // data
    std::shared_ptr<void> data;
    std::string error;  // the whole line, when failed
};

class LibraryCore {
  public:
    LibraryCore(std::filesystem::path root, const TypeRegistry& registry);
    ~LibraryCore();

    const TypeRegistry& Registry() const { return _registry; }
    const std::filesystem::path& Root() const { return _root; }
    // How error lines name a file inside the root: the root as it was given, then the path.
    std::string Display(const std::string& file) const;
    // The root as it was given ("content"), for lines about a request rather than a file.
    std::string RootText() const { return _rootText.empty() ? "." : _rootText; }
    void RegisterAssetKind(std::string kind, AssetLoader loader);

    // Each gives nullptr and fills `problem` when the file cannot be had.
    const FileEntry* RequestFile(const std::string& file, Problem& problem);
    const FileTemplate* RequestTemplate(const std::string& file, Problem& problem);
    const void* RequestData(std::string_view typeName, const std::string& file, Problem& problem);
    const void* RequestAsset(std::string_view kind, const std::string& file, Problem& problem);
    // A template file named by a ReadOnUse field: found now, loaded as RequestTemplate does when it is first
    // built or checked. One per file, owned by the library.
    const Template* RequestTemplateOnUse(const std::string& file, Problem& problem);

    const std::vector<std::string>& Errors() const { return _errors; }

  private:
    struct AssetEntry {
        std::shared_ptr<void> asset;
        std::string error;
    };
    struct Located {
        std::string rel;
        std::filesystem::path full;
    };

    // The normalised path and the full path of an existing regular file inside the root.
    bool Locate(const std::string& file, std::string& rel, std::filesystem::path& full, Problem& problem);
    // Whether the folder of `rel` (a normalised path) really lies inside the root, links followed.
    bool FolderInside(const std::string& rel);
    bool LoadInto(const std::string& rel, const std::filesystem::path& full, FileEntry& entry);
    bool LoadObjects(const std::string& rel, const Json& doc, bool isScene, FileEntry& entry);
    bool LoadDataFile(const std::string& rel, const Json& doc, FileEntry& entry);

    std::filesystem::path _root;
    std::filesystem::path _canonicalRoot;
    std::string _rootText;
    const TypeRegistry& _registry;
    AssetKinds _kinds;
    // Requests already found inside the root, as written: a scene refers to the same sprite and template many
    // times, and each check walks the file system (canonical paths cost a system call per path part).
    std::unordered_map<std::string, Located> _located;
    std::unordered_map<std::string, bool> _foldersInside;  // by normalised folder path ("" for the root)
    std::map<std::string, FileEntry> _files;  // map: entries keep their address while others are added
    std::map<std::pair<std::string, std::string>, AssetEntry> _assets;       // by (kind, path)
    std::unordered_map<std::string, std::unique_ptr<OnUseTemplate>> _onUse;  // by normalised path
    std::vector<std::string> _loading;  // the files being loaded, outermost first
    std::vector<std::string> _errors;
};

}  // namespace snoot::internal
