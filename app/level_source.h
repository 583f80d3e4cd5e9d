// Which level a level tool plays: an index of the main scene's level list, or a level file anywhere (played
// in place of the list's first level; a file outside the content folder is played from a scratch copy of
// the content, since a level names templates and art by content paths).
#pragma once

#include <string>

#include "app/commands.h"

namespace App {

class LevelSource {
  public:
    // Sets up `o` (content, level, levelFile) for LEVEL; false with *error when it cannot be played.
    bool Open(const std::string& level, Options& o, std::string* error);
    ~LevelSource();
    // "level 4" or the file name, for messages.
    const std::string& Label() const { return _label; }
    int Index() const { return _index; }

  private:
    std::string _scratch;  // the scratch content copy, removed when done
    std::string _label;
    int _index = -1;
};

}  // namespace App
