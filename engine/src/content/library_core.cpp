/*
 * Turns requests for content files and assets into cached objects, or into a Problem the asker can
 * report. Locate maps a path as written to its normalised form, which keys the file and asset
 * caches, so two spellings of one file share an entry. RequestFile reads and checks a file on its
 * first request: object files go through DescParser and a trial Builder run, data files through
 * DataReader. Those steps may ask for further files, so requests nest while the outer file is
 * still marked as loading. A failed file stays failed and gives later askers the same line.
 */
#include "content/library_core.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <snoot/engine.h>
#include <snoot/outside_text.h>

#include "content/builder.h"
#include "content/content_path.h"
#include "content/data_reader.h"
#include "content/file_template.h"
#include "content/object_desc.h"
#include "content/on_use_template.h"
#include "content/strict_json.h"

namespace snoot::internal {

namespace fs = std::filesystem;

namespace {
// A content file longer than this is refused unread; the largest shipped one is a few tens of kilobytes.
constexpr size_t kMaxContentFileBytes = 8u << 20;
}  // namespace

// Empty parts leave no stray marks: type "T" and field "speed" without a path give "a.json:
// (T).speed", and with all three empty the result is the display name alone, without a colon.
std::string PlaceText(const std::string& display, std::string_view path, std::string_view type,
                      std::string_view field) {
    std::string place;
    if (!path.empty()) place += path;
    if (!type.empty()) place += (place.empty() ? "(" : " (") + std::string(type) + ")";
    if (!field.empty()) place += "." + std::string(field);
    return place.empty() ? display : display + ": " + place;
}

// The via parts pile up outwards. If a.json instances b.json, which instances the broken c.json,
// the line becomes "c.json: ... (via b.json: ...) (via a.json: ...)", because each failed file
// stores the line it ended with.
std::string ProblemLine(const Problem& problem, const std::string& place) {
    return problem.fileLine ? problem.text + " (via " + place + ")" : place + ": " + problem.text;
}

std::string KnownFields(const TypeInfo& type) {
    if (type.fields.empty()) return "it has no fields";
    std::string s = "fields: ";
    for (size_t i = 0; i < type.fields.size(); ++i) s += (i ? ", " : "") + type.fields[i].name;
    return s;
}

// The registry is kept by reference, so it must outlive the library.
LibraryCore::LibraryCore(fs::path root, const TypeRegistry& registry)
    : _root(std::move(root)), _registry(registry) {
    // Reads _root because root has been moved from. "content/" is trimmed to "content", while a
    // lone "/" stays.
    _rootText = _root.generic_string();
    while (_rootText.size() > 1 && _rootText.back() == '/') _rootText.pop_back();
}

// Defined here because the header only forward-declares FileTemplate and OnUseTemplate, and
// destroying a unique_ptr needs the complete type.
LibraryCore::~LibraryCore() = default;

std::string LibraryCore::Display(const std::string& file) const {
    if (_rootText.empty() || _rootText == ".") return file;
    return _rootText + (_rootText.back() == '/' ? "" : "/") + file;
}

// A second loader for one kind is a mistake in the program, not in the content, so it stops the
// process instead of filling a Problem.
void LibraryCore::RegisterAssetKind(std::string kind, AssetLoader loader) {
    if (_kinds.count(kind)) {
        std::fprintf(stderr, "snoot: asset kind %s registered twice\n", kind.c_str());
        std::abort();
    }
    _kinds.emplace(std::move(kind), std::move(loader));
}

// Only successes are remembered, under the path as written. A failed lookup is checked again on
// the next request, so a file created in the meantime is found.
bool LibraryCore::Locate(const std::string& file, std::string& rel, fs::path& full, Problem& problem) {
    if (auto known = _located.find(file); known != _located.end()) {
        rel = known->second.rel;
        full = known->second.full;
        return true;
    }
    std::string error;
    if (!NormalizeContentPath(file, rel, error)) return problem = {error, false}, false;
    full = _root / rel;
    std::error_code ec;
    // A file that is no link lies where its folder really is: the folder's real path (a system call per
    // path part) is worked out once per folder, not once per file.
    fs::file_status own = fs::symlink_status(full, ec);
    // The status of a link describes the link itself, so the checks below query its target
    // instead; a link to nothing counts as no file. For an ordinary file the one status already
    // read serves all of them.
    bool link = fs::is_symlink(own);
    if (!(link ? fs::exists(full, ec) : fs::exists(own)))
        return problem = {"no file \"" + rel + "\"", false}, false;
    if (_canonicalRoot.empty())
        _canonicalRoot = fs::canonical(_root, ec);  // the root may have been made late
    // Comes after the existence check because ResolvesInside expects an existing path. A root that
    // could not be resolved leaves _canonicalRoot empty, which refuses the request.
    if (_canonicalRoot.empty() || !(link ? ResolvesInside(_canonicalRoot, full) : FolderInside(rel)))
        return problem = {"path \"" + file + "\" leads outside the content root", false}, false;
    if (!(link ? fs::is_regular_file(full, ec) : fs::is_regular_file(own)))
        return problem = {"\"" + rel + "\" is not a file", false}, false;
    _located.emplace(file, Located{rel, full});
    return true;
}

// Needs _canonicalRoot to be set already. "levels/a.json" asks about "levels", and "a.json" about
// "", which stands for the root. Both answers, yes and no, are kept.
bool LibraryCore::FolderInside(const std::string& rel) {
    size_t slash = rel.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : rel.substr(0, slash);
    if (auto known = _foldersInside.find(folder); known != _foldersInside.end()) return known->second;
    bool inside = ResolvesInside(_canonicalRoot, folder.empty() ? _root : _root / folder);
    _foldersInside.emplace(folder, inside);
    return inside;
}

const FileEntry* LibraryCore::RequestFile(const std::string& file, Problem& problem) {
    std::string rel;
    fs::path full;
    if (!Locate(file, rel, full, problem)) return nullptr;
    // The new entry starts in the Loading state before anything is read; a nested request for the
    // same file recognises the loop by it.
    auto [it, inserted] = _files.try_emplace(rel);
    FileEntry& entry = it->second;
    if (!inserted) {
        if (entry.state == FileEntry::State::Loading) {
            std::string chain;
            // Skips the files that led to the loop but are not part of it: with a, b and c loading
            // and b asked for again, the text is "b -> c -> b".
            for (size_t i = 0; i < _loading.size(); ++i)
                if (!chain.empty() || _loading[i] == rel) chain += _loading[i] + " -> ";
            problem = {"files refer to each other in a loop: " + chain + rel, false};
            return nullptr;
        }
        // A broken file is not read again. Its line goes to each asker but was added to _errors
        // just once, when the load failed.
        if (entry.state == FileEntry::State::Failed) return problem = {entry.error, true}, nullptr;
        return &entry;
    }
    _loading.push_back(rel);
    bool ok = LoadInto(rel, full, entry);
    _loading.pop_back();
    if (!ok) {
        // Drops whatever a partly finished load left behind, so a failed entry holds nothing but
        // its error line.
        entry.state = FileEntry::State::Failed;
        entry.tmpl.reset();
        entry.data.reset();
        _errors.push_back(entry.error);
        problem = {entry.error, true};
        return nullptr;
    }
    entry.state = FileEntry::State::Loaded;
    return &entry;
}

bool LibraryCore::LoadInto(const std::string& rel, const fs::path& full, FileEntry& entry) {
    // The comma expression stores the line and then yields false, so a caller can fail in one
    // return statement.
    auto fail = [&](const std::string& message) {
        return entry.error = Display(rel) + ": " + message, false;
    };
    std::string text, error;
    if (!ReadBoundedFile(full.string(), kMaxContentFileBytes, text, error)) return fail(error);
    Json doc;
    if (!ParseStrictJson(text, doc, error)) return fail(error);
    if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string())
        return fail("missing \"kind\" (\"scene\", \"template\" or \"data\")");
    std::string kind = doc["kind"].get<std::string>();
    std::vector<std::string_view> keys;
    if (kind == "scene") {
        entry.kind = FileKind::Scene;
        keys = {"kind", "roots"};
    } else if (kind == "template") {
        entry.kind = FileKind::Template;
        keys = {"kind", "root"};
    } else if (kind == "data") {
        entry.kind = FileKind::Data;
        keys = {"kind", "type", "fields"};
    } else {
        return fail("unknown kind \"" + kind + "\" (\"scene\", \"template\" or \"data\")");
    }
    // A misspelt key is an error rather than silently ignored: a scene file with "root" reports
    // that it has "kind, roots".
    for (auto& [key, value] : doc.items()) {
        bool known = false;
        for (auto k : keys) known = known || k == key;
        if (!known) {
            std::string list;
            for (auto k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            return fail("unknown key \"" + key + "\" (a " + kind + " file has: " + list + ")");
        }
    }
    if (entry.kind == FileKind::Data) return LoadDataFile(rel, doc, entry);
    return LoadObjects(rel, doc, entry.kind == FileKind::Scene, entry);
}

bool LibraryCore::LoadObjects(const std::string& rel, const Json& doc, bool isScene, FileEntry& entry) {
    auto fail = [&](const std::string& message) {
        return entry.error = Display(rel) + ": " + message, false;
    };
    DescParser parser(*this, rel);
    std::vector<ObjectDesc> roots;
    if (isScene) {
        if (!doc.contains("roots") || !doc["roots"].is_array())
            return fail("\"roots\" must be a list of objects");
        const Json& list = doc["roots"];
        roots.resize(list.size());
        // The parser's line already begins with the file, so it is stored as it is; fail would put
        // the file in front twice.
        for (size_t i = 0; i < list.size(); ++i)
            if (!parser.ParseObject(list[i], "", i, roots[i])) return entry.error = parser.ErrorLine(), false;
    } else {
        if (!doc.contains("root") || !doc["root"].is_object()) return fail("\"root\" must be an object");
        // FileTemplate::Root() takes the front element without a check and relies on this one
        // entry.
        roots.resize(1);
        if (!parser.ParseObject(doc["root"], "", 0, roots[0])) return entry.error = parser.ErrorLine(), false;
    }
    auto tmpl = std::make_unique<FileTemplate>(*this, rel, isScene, std::move(roots));
    // Built once now, in a scratch scene, so that every field and reference is checked at load time and a
    // broken file never reaches the live scene. Without an engine (a content tool) a short-lived one serves.
    std::optional<Engine> ownEngine;
    if (!Engine::HasCurrent()) ownEngine.emplace();
    {
        // This block ends the scratch scene before ownEngine, declared outside it, is destroyed.
        Scene scratch(Engine::Current());
        Builder builder(*this, scratch);
        std::vector<GameObject*> built;
        if (!builder.Build(*tmpl, built)) return entry.error = builder.ErrorLine(), false;
        for (GameObject* root : built) scratch.DestroyDetached(root);
    }
    // The entry takes the template only after the trial build succeeded. Moving the unique_ptr
    // does not change the template's address.
    entry.tmpl = std::move(tmpl);
    return true;
}

bool LibraryCore::LoadDataFile(const std::string& rel, const Json& doc, FileEntry& entry) {
    DataReader reader(*this, rel);
    if (!reader.Read(doc, entry.dataType, entry.data)) return entry.error = reader.ErrorLine(), false;
    return true;
}

// Scenes pass as well as templates; a caller that accepts only templates must check IsScene()
// itself, as DescParser does.
const FileTemplate* LibraryCore::RequestTemplate(const std::string& file, Problem& problem) {
    const FileEntry* entry = RequestFile(file, problem);
    if (!entry) return nullptr;
    if (entry->kind == FileKind::Data)
        return problem = {"\"" + file + "\" is a data file, not a scene or template", false}, nullptr;
    return entry->tmpl.get();
}

// Only locates the file, so a template may name itself or its user this way without being reported
// as a loop here. A missing file still fails at once, but broken contents do not show yet.
const Template* LibraryCore::RequestTemplateOnUse(const std::string& file, Problem& problem) {
    std::string rel;
    fs::path full;
    if (!Locate(file, rel, full, problem)) return nullptr;
    std::unique_ptr<OnUseTemplate>& slot = _onUse[rel];
    if (!slot) slot = std::make_unique<OnUseTemplate>(*this, rel);
    return slot.get();
}

const void* LibraryCore::RequestData(std::string_view typeName, const std::string& file, Problem& problem) {
    const FileEntry* entry = RequestFile(file, problem);
    if (!entry) return nullptr;
    // The kind is tested first because dataType is null for scene and template files.
    if (entry->kind != FileKind::Data)
        return problem = {"\"" + file + "\" is a scene or template file, not " + std::string(typeName) +
                              " data",
                          false},
               nullptr;
    // The caller gets an untyped pointer, so this exact name match is what ties it to the type
    // that was asked for.
    if (entry->dataType->typeName != typeName)
        return problem = {"\"" + file + "\" holds " + entry->dataType->typeName + ", not " +
                              std::string(typeName),
                          false},
               nullptr;
    return entry->data.get();
}

const void* LibraryCore::RequestAsset(std::string_view kind, const std::string& file, Problem& problem) {
    auto loader = _kinds.find(kind);
    if (loader == _kinds.end())
        return problem = {"no loader for asset kind \"" + std::string(kind) + "\"", false}, nullptr;
    std::string rel;
    fs::path full;
    if (!Locate(file, rel, full, problem)) return nullptr;
    // The kind is part of the key, so one file asked for as two kinds is loaded once by each
    // loader. A failure stays in the entry too, and the loader is not run again for it.
    auto [it, inserted] = _assets.try_emplace({std::string(kind), rel});
    AssetEntry& entry = it->second;
    if (inserted) {
        std::string error;
        try {
            entry.asset = loader->second(full, &error);
        } catch (const std::exception& e) {
            entry.asset.reset();
            error = e.what();
        }
        // A null asset is what marks failure; the fallback text covers a loader that gave no
        // reason.
        if (!entry.asset) entry.error = error.empty() ? "cannot be loaded" : error;
    }
    if (!entry.asset)
        return problem = {std::string(kind) + " \"" + rel + "\": " + entry.error, false}, nullptr;
    return entry.asset.get();
}

}  // namespace snoot::internal
