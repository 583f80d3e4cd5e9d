/*
 * Picks the skins to render and a skeleton that can wear them all. One directory walk, run once
 * per type, finds data files by their JSON header; the library then loads the candidates. The
 * catalogue comes first because its skin names are the test each dog skeleton has to pass.
 */
#include "game/render/skin_catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <snoot/content.h>
#include <snoot/skeleton.h>

#include "game/skins/skins_so.h"
#include "game/skins/skins_so_holder.h"

namespace Render {

namespace {

namespace fs = std::filesystem;

// Content files (relative paths, sorted) whose header says they hold data of `typeName`. Files that are not
// JSON are skipped here; `snoot validate` is the place that reports them.
std::vector<std::string> DataFilesOfType(const fs::path& root, std::string_view typeName) {
    std::vector<std::string> found;
    std::error_code ec;
    // An error ends the walk instead of throwing; a root that cannot be opened gives an empty
    // list, which the caller reports as having no data file.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(root);
        // The first part of the path below the root: "a" for "a/b/c.json". The folder test below
        // therefore goes by the top-level name only.
        const std::string first = relative.begin()->string();
        const bool assetFolder = std::find(std::begin(snoot::kAssetFolders), std::end(snoot::kAssetFolders),
                                           first) != std::end(snoot::kAssetFolders);
        if (it->is_directory() && (first.front() == '.' || assetFolder)) {
            // Keeps the walk from entering this folder, so nothing beneath it is opened or parsed.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::ifstream in(it->path());
        // With exceptions off, bad JSON gives a discarded value, for which is_object() is false.
        // That test must also come first because value() throws on anything but an object.
        nlohmann::json header = nlohmann::json::parse(in, nullptr, false);
        if (header.is_object() && header.value("kind", "") == "data" && header.value("type", "") == typeName)
            found.push_back(relative.generic_string());
    }
    // Directory order is unspecified; sorting makes "the first skeleton that fits" the same file
    // on every machine.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& s : items) text += (text.empty() ? "" : ", ") + s;
    return text;
}

}  // namespace

// `out` is filled step by step, so after a false return it may name a catalogue but no skeleton;
// use it only on true.
bool FindSkinCatalogue(snoot::ContentLibrary& library, SkinCatalogue& out, std::string* error) {
    auto fail = [error](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    const fs::path& root = library.Root();
    const std::vector<std::string> catalogues = DataFilesOfType(root, Skins::SkinsSoHolder::kTypeName);
    if (catalogues.empty())
        return fail(root.string() + ": no data file of type " + std::string(Skins::SkinsSoHolder::kTypeName));
    if (catalogues.size() > 1)
        return fail(root.string() + ": more than one skins catalogue: " + Join(catalogues));
    std::string why;
    const auto* holder = library.LoadData<Skins::SkinsSoHolder>(catalogues.front(), &why);
    if (!holder) return fail(why);
    out.catalogueFile = catalogues.front();
    out.skinNames.clear();
    for (size_t i = 0; i < holder->skinsSo.size(); ++i) {
        // The index in the message counts from 0: an empty third entry is reported as entry 2.
        if (!holder->skinsSo[i])
            return fail(catalogues.front() + ": skinsSo entry " + std::to_string(i) + " names no skin");
        out.skinNames.push_back(holder->skinsSo[i]->SkinName);
    }
    // An empty list has to stop here: with no skin to miss, the first dog skeleton below would
    // pass.
    if (out.skinNames.empty()) return fail(catalogues.front() + ": the catalogue lists no skin");

    std::vector<std::string> tried;
    for (const std::string& file : DataFilesOfType(root, snoot::SkeletonData::kTypeName)) {
        const auto* data = library.LoadData<snoot::SkeletonData>(file, &why);
        // The character is known only after loading, so a skeleton file that fails to load ends
        // the search even if it is not a dog's.
        if (!data) return fail(why);
        if (data->character != "dog") continue;
        std::vector<std::string> missing;
        for (const std::string& skin : out.skinNames)
            if (!data->FindSkin(skin)) missing.push_back(skin);
        if (missing.empty()) {
            out.skeletonFile = file;
            out.character = data;
            return true;
        }
        // Kept for the final message, which then tells for each dog skeleton which skins it lacks,
        // as in "a.json lacks red, blue".
        tried.push_back(file + " lacks " + Join(missing));
    }
    return fail(root.string() + ": no dog skeleton data has every skin of " + out.catalogueFile +
                (tried.empty() ? std::string(" (there is no dog skeleton data)") : " (" + Join(tried) + ")"));
}

}  // namespace Render
