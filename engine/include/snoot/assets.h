// The engine's asset kinds for the content library: "picture" (vector art .json or .png) and "audio" (.wav).
#pragma once

#include <snoot/content.h>

namespace snoot {

class AudioSystem;

// Loaders for the standard asset kinds. Sounds are loaded through `audio` (the engine's device); without
// one (validation) a virtual device of the loaders' own reads them.
AssetKinds StandardAssetKinds(AudioSystem* audio);
void RegisterStandardAssetKinds(ContentLibrary& library, AudioSystem* audio);

}  // namespace snoot
