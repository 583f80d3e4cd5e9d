// How near a level is to being won, read from its scene: the distance between the live win objects (pizza
// not taken, monsters alive) and what can take them — the nose tip, and anything harmful that has moved
// since play began (a pushed bomb, a falling anvil). The solver climbs this between wins taken.
#pragma once

#include <map>
#include <optional>

#include <snoot/math.h>
#include <snoot/scene.h>

namespace App {

// Where the nose tip is (none while the level has no nose).
std::optional<snoot::Vec3> NoseTip(snoot::Scene& scene);

class WinDistance {
  public:
    // Remembers where the harmful objects stand when play begins.
    void Begin(snoot::Scene& scene);
    // The nearest distance now; a large number when nothing is left to take or nothing can reach it.
    double Now(snoot::Scene& scene) const;

  private:
    std::map<const snoot::GameObject*, snoot::Vec3> _hazardsAtStart;
};

}  // namespace App
