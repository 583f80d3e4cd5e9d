// Where model captures are written: one PNG per unit key, in the render folder ("Data/Render/" under the
// application data directory unless a caller names another folder).
//
// A key is a file name, never a path: a key that is empty, "." or "..", or that holds a '/', a '\' or a NUL
// byte is refused, so a capture can never land outside the render folder.
#pragma once

#include <string>

namespace Render {

// True when `key` may name a capture file; otherwise false with the reason in *error.
bool IsValidRenderKey(const std::string& key, std::string* error);

// The default render folder: the application data directory followed by "/Data/Render/".
std::string DefaultRenderDirectory();

// `folder` + key + ".png" (a '/' is put between them when `folder` lacks one). The key must be valid.
std::string RenderFilePath(const std::string& folder, const std::string& key);

}  // namespace Render
