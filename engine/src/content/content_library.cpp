/*
 * Forwards public requests to the LibraryCore it owns and turns a failure into null or false plus
 * an optional error line. Each request passes in a fresh Problem, which is read only when the
 * request fails. Results stay in the core's caches, so returned pointers must not be used after
 * the library is gone.
 */
#include <snoot/content.h>

#include "content/file_template.h"
#include "content/library_core.h"

namespace snoot {

namespace {
// A complaint about the request itself names the root, since the file may not exist or lie outside it.
void Tell(const internal::LibraryCore& core, const internal::Problem& problem, std::string* error) {
    // Callers may pass null to ignore the message. With a root "content", a bare problem reads:
    // content: no file "a.json".
    if (!error) return;
    *error = problem.fileLine ? problem.text : core.RootText() + ": " + problem.text;
}
}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root, const TypeRegistry& registry)
    : _core(std::make_unique<internal::LibraryCore>(std::move(root), registry)) {}

// Deleting through the unique_ptr needs the complete LibraryCore type, which is included here.
ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::RegisterAssetKind(std::string kind, AssetLoader loader) {
    _core->RegisterAssetKind(std::move(kind), std::move(loader));
}

const Template* ContentLibrary::LoadTemplate(const std::string& file, std::string* error) {
    internal::Problem problem;
    const Template* t = _core->RequestTemplate(file, problem);
    if (!t) Tell(*_core, problem, error);
    return t;
}

const void* ContentLibrary::LoadData(std::string_view typeName, const std::string& file, std::string* error) {
    internal::Problem problem;
    const void* data = _core->RequestData(typeName, file, problem);
    if (!data) Tell(*_core, problem, error);
    return data;
}

const void* ContentLibrary::LoadAsset(std::string_view kind, const std::string& file, std::string* error) {
    internal::Problem problem;
    const void* asset = _core->RequestAsset(kind, file, problem);
    if (!asset) Tell(*_core, problem, error);
    return asset;
}

// Accepts a scene, template or data file alike, and succeeds at once for one that is already
// loaded.
bool ContentLibrary::Load(const std::string& file, std::string* error) {
    internal::Problem problem;
    if (_core->RequestFile(file, problem)) return true;
    Tell(*_core, problem, error);
    return false;
}

const std::vector<std::string>& ContentLibrary::Errors() const {
    return _core->Errors();
}

const std::filesystem::path& ContentLibrary::Root() const {
    return _core->Root();
}

}  // namespace snoot
