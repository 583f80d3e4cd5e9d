// Picture, declared for the components that point at pictures (the full type is in picture.h).
#pragma once

#include <snoot/reflect.h>

namespace snoot {

class Picture;

template <>
struct AssetKind<Picture> {
    static constexpr std::string_view value = "picture";
};

}  // namespace snoot
