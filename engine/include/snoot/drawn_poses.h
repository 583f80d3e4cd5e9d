// DrawnPoses: where a frame shows what physics moves. Physics steps at a fixed rate and frames come at
// another (50 steps and 60 frames a second: one frame in six has no step), so a frame drawn straight from
// the simulation repeats the one before now and then. A frame instead shows each moving body between its
// places after the last two steps, as far as the clock has got into the next step, and with it everything
// the body carries. The simulation never reads these poses; drawing does, and a camera that follows what is
// drawn.
#pragma once

#include <unordered_map>

#include <snoot/math.h>

namespace snoot {

class Engine;
class Transform;

// One body's move from where it is simulated to where it is drawn, in the world.
struct DrawnShift {
    Vec3 simulated{};  // the body's world position
    Vec3 drawn{};
    float turn = 0;  // degrees about z, added to what the body carries
    Vec3 Apply(Vec3 world) const;
};

class DrawnPoses {
  public:
    void Clear() { _shifts.clear(); }
    void Add(const Transform& body, DrawnShift shift) { _shifts[&body] = shift; }
    bool Empty() const { return _shifts.empty(); }

    // Where the frame shows a point that `t` carries (its origin by default), and how far t is turned.
    Vec3 Carry(const Transform& t, Vec3 world) const;
    Vec3 Position(const Transform& t) const;
    float Turn(const Transform& t) const;

  private:
    std::unordered_map<const Transform*, DrawnShift> _shifts;
};

// Where this frame of `engine` shows the origin of `t` (where it is, without a physics system).
Vec3 DrawnPosition(Engine& engine, const Transform& t);

}  // namespace snoot
