// UniqIdGenerator: draws the numeric ids of catalogue entries from the engine's random source, uniformly from
// 100 to 999 999 998. Nothing checks an id against those already in use.
#pragma once

namespace Core {

class UniqIdGenerator {
  public:
    int GetUniqId() const;
};

}  // namespace Core
