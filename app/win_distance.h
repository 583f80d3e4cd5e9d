// How near a level is to being won, read from its scene: the distance between the live win objects (pizza
// not taken, monsters alive) and what can take them — the nose tip, and anything harmful that has moved
// since play began (a pushed bomb, a falling anvil). The solver climbs this between wins taken, and, where a
// rod must be pulled first (a door opened, a platform moved), the distance to the rods still to pull. The
// solver's distances from the nose tip go round the level's fixed walls.
#pragma once

#include <map>
#include <optional>

#include <snoot/math.h>
#include <snoot/scene.h>

#include "app/wall_grid.h"

namespace App {

// Where the nose tip is (none while the level has no nose).
std::optional<snoot::Vec3> NoseTip(snoot::Scene& scene);

class WinDistance {
  public:
    // Remembers where the harmful objects stand and where the walls are when play begins.
    void Begin(snoot::Scene& scene);
    // The nearest distance now; a large number when nothing is left to take or nothing can reach it. With
    // `roundWalls` the nose tip's way goes round the fixed walls, else straight.
    double Now(snoot::Scene& scene, bool roundWalls = false) const;
    // How near the nose tip is to a rod still to pull; 0 once a rod has been pulled since play began, a large
    // number when the level has no rod (or no nose).
    double RodNow(snoot::Scene& scene) const;

  private:
    std::map<const snoot::GameObject*, snoot::Vec3> _hazardsAtStart;
    WallGrid _walls;
};

}  // namespace App
