/*
 * Checks a content folder by loading its JSON files through one ContentLibrary and collecting the
 * error lines. The paths are gathered and sorted before anything is loaded, so the errors keep one
 * order whatever order the file system lists. RunValidate prints the lines and turns them into an
 * exit code: 0 for none, 1 otherwise.
 */
#include <algorithm>
#include <system_error>

#include <snoot/content.h>

namespace snoot {

namespace fs = std::filesystem;

namespace {

bool IsAssetFolder(const std::string& name) {
    return std::any_of(std::begin(kAssetFolders), std::end(kAssetFolders),
                       [&](std::string_view f) { return f == name; });
}

}  // namespace

std::vector<std::string> ValidateContent(const std::string& root, const TypeRegistry& registry,
                                         const AssetKinds& kinds, size_t* checkedFiles) {
    // Set first, so that the early returns below report 0 files.
    if (checkedFiles) *checkedFiles = 0;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {root + ": no such folder"};

    std::vector<std::string> files;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
    if (ec) return {root + ": cannot be listed: " + ec.message()};
    for (; it != end; it.increment(ec)) {
        if (ec) return {root + ": cannot be listed: " + ec.message()};
        const fs::path& path = it->path();
        std::string name = path.filename().string();
        bool isDir = it->is_directory(ec);
        // An asset folder is skipped only directly under the root (depth 0); one of the same name
        // deeper down is walked. The continue alone would not keep the iterator from descending
        // into it.
        if (isDir && (name.starts_with(".") || (it.depth() == 0 && IsAssetFolder(name)))) {
            it.disable_recursion_pending();
            continue;
        }
        if (!isDir && path.extension() == ".json" && !name.starts_with("."))
            files.push_back(path.lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());

    ContentLibrary library(root, registry);
    for (auto& [kind, loader] : kinds) library.RegisterAssetKind(kind, loader);
    std::vector<std::string> errors;
    for (const std::string& file : files) {
        std::string error;
        if (!library.Load(file, &error)) errors.push_back(error);
    }
    // Counts the files tried, including those that failed to load.
    size_t checked = files.size();
    // The language catalogues, when the kinds can read them: a broken one would leave its language English.
    if (kinds.count("catalogue")) {
        std::vector<std::string> catalogues;
        // Without a locale folder this only sets ec and gives an end iterator: no catalogues, no
        // error.
        for (const auto& f : fs::directory_iterator(fs::path(root) / "locale", ec))
            if (f.path().extension() == ".po") catalogues.push_back("locale/" + f.path().filename().string());
        std::sort(catalogues.begin(), catalogues.end());
        for (const std::string& file : catalogues) {
            std::string error;
            if (!library.LoadAsset("catalogue", file, &error)) errors.push_back(error);
        }
        checked += catalogues.size();
    }
    if (checkedFiles) *checkedFiles = checked;
    return errors;
}

int RunValidate(const std::string& root, const TypeRegistry& registry, std::ostream& out,
                const AssetKinds& kinds) {
    size_t files = 0;
    std::vector<std::string> errors = ValidateContent(root, registry, kinds, &files);
    for (const std::string& line : errors) out << line << "\n";
    if (errors.empty()) {
        out << "content ok: " << files << " files\n";
        return 0;
    }
    // Reads "content: 1 error in 3 files" or "content: 2 errors in 3 files".
    out << "content: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << files
        << " files\n";
    return 1;
}

}  // namespace snoot
