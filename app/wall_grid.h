// The level's fixed walls laid on a fine grid, and how far a point is from a target going round them: the
// nose cannot pass through a shelf, so a slice just above one is far for a nose pressed under it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <snoot/math.h>
#include <snoot/scene.h>

namespace App {

class WallGrid {
  public:
    // Marks the cells covered by solid volumes that nothing moves (no body of their own): floors, shelves,
    // cage walls. What can fall, break or be carried is left open.
    void Build(snoot::Scene& scene);
    // The length of the shortest way from `from` to `to` round the walls (8 directions, cell by cell); the
    // straight distance when either lies outside the grid or no way joins them.
    double Distance(snoot::Vec3 from, snoot::Vec3 to) const;

  private:
    int Cell(double x, double y) const;  // -1 outside
    const std::vector<int32_t>& FieldTo(int target) const;

    std::vector<uint8_t> _wall;
    mutable std::map<int, std::vector<int32_t>> _fields;  // steps (tenths of a cell) to a target cell
};

}  // namespace App
