// ContentLibrary: loads the game's content files (scenes, templates, data assets and asset files) from one
// content folder, checks everything strictly, and keeps what it loaded for as long as it lives.
//
// Every file is named by a path relative to the content root ("levels/level03.json"); a path that is absolute
// or leaves the root (through "..", or a symbolic link pointing outside) is refused. Each file is read at
// most once: later requests get the cached result, a failed file keeps failing with its first error line.
// Loading a scene or template file builds it once into a scratch scene of its own, so every field, reference
// and nested file is checked when the file is loaded, not when it is first used; nothing of a broken file
// stays anywhere. The one exception is a template named by a field registered ReadOnUse (the level list):
// only found when the field is read, it is loaded (and checked, as above) when first built or asked
// Template::Ready. Templates, data and assets are owned by the library and stay valid while it lives: keep it
// alive as long as objects built from its templates may use their template and asset fields. The library
// writes nothing to the log; the caller gets the error lines and logs them. Main thread only.
//
// The file formats are described in content/README.md.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <snoot/reflect.h>
#include <snoot/template.h>

namespace snoot {

namespace internal {
class LibraryCore;
}

// Reads one asset file of a registered kind (a picture, a sound, …) from its full path on disk. On failure it
// returns nullptr and says why in *error (without the file name: the library adds where the asset was asked).
using AssetLoader =
    std::function<std::shared_ptr<void>(const std::filesystem::path& file, std::string* error)>;
using AssetKinds = std::map<std::string, AssetLoader, std::less<>>;

class ContentLibrary {
  public:
    // `registry` must outlive the library.
    ContentLibrary(std::filesystem::path root, const TypeRegistry& registry);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Registers the loader of an asset kind; registering one kind twice is a programmer error (fails at
    // once).
    void RegisterAssetKind(std::string kind, AssetLoader loader);

    // A scene file (several roots) or a template file (one root) as a Template; nullptr when the file or
    // anything it needs is broken, with the one error line in *error.
    const Template* LoadTemplate(const std::string& file, std::string* error = nullptr);
    // A data asset file that holds the registered data type `typeName`.
    const void* LoadData(std::string_view typeName, const std::string& file, std::string* error = nullptr);
    template <class T>
    const T* LoadData(const std::string& file, std::string* error = nullptr) {
        return static_cast<const T*>(LoadData(T::kTypeName, file, error));
    }
    // An asset file of a registered kind, read by that kind's loader.
    const void* LoadAsset(std::string_view kind, const std::string& file, std::string* error = nullptr);
    // A content file of any kind, as its own "kind" says (what `snoot validate` does for every file).
    bool Load(const std::string& file, std::string* error = nullptr);

    // The error line of every content file that failed to load, in the order they failed (one line each).
    const std::vector<std::string>& Errors() const;
    const std::filesystem::path& Root() const;

  private:
    std::unique_ptr<internal::LibraryCore> _core;
};

// Folders directly under the content root that hold assets in their own formats (or level solutions); their
// files are checked only when content refers to them.
inline constexpr std::string_view kAssetFolders[] = {"art", "sounds", "solutions"};

// Loads every .json file under `root` (outside the asset folders and hidden folders) as a content file and
// returns the error lines, one per broken file, in file order. *checkedFiles gets the number of files loaded.
std::vector<std::string> ValidateContent(const std::string& root, const TypeRegistry& registry,
                                         const AssetKinds& kinds = {}, size_t* checkedFiles = nullptr);

// `snoot validate`: prints each error line, then "content ok: N files" (exit code 0) or
// "content: E errors in N files" (exit code 1).
int RunValidate(const std::string& root, const TypeRegistry& registry, std::ostream& out,
                const AssetKinds& kinds = {});

}  // namespace snoot
