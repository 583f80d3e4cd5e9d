// The skins to render for `snoot render-skins`: the skins catalogue of a content folder (its one data file of
// type Skins.SkinsSoHolder) and the dog's skeleton data that wears them (the first data file of type
// Engine.SkeletonData, in path order, whose character is the dog and which has every skin of the catalogue).
//
// Files are found by what they say they are, wherever they sit under the content root; they are loaded
// through `library`, which keeps them (and so the returned pointer) alive.
#pragma once

#include <string>
#include <vector>

namespace snoot {
class ContentLibrary;
struct SkeletonData;
}  // namespace snoot

namespace Render {

struct SkinCatalogue {
    std::string catalogueFile;           // relative to the content root
    std::vector<std::string> skinNames;  // in the catalogue's order
    std::string skeletonFile;
    const snoot::SkeletonData* character = nullptr;
};

// False, with the reason in *error (naming the files), when there is no single catalogue, a file of it does
// not load, or no dog skeleton data has all of its skins.
bool FindSkinCatalogue(snoot::ContentLibrary& library, SkinCatalogue& out, std::string* error);

}  // namespace Render
