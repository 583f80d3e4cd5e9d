// The one-press inputs explore tries on a level: straight pushes on a one-degree grid, started at several
// moments and let go after several holds or never, and bent pushes (one press that turns once) on a coarser
// grid. A winning window at least as wide as the grid's step in every dimension always holds a grid point.
#pragma once

#include <string>
#include <vector>

#include "app/input_plan.h"

namespace App {

struct Probe {
    enum class Kind { Idle, Straight, Bent, Recorded };
    std::string name;
    InputPlan plan;
    Kind kind = Kind::Straight;
    bool coarse = false;  // idling or a 16-direction push started at once: the soft-lock and nearness set
    int angle = 0;        // a fine push's first direction, whole degrees
    double start = 0;     // when it is pressed (play time)
    double turn = 0;      // a bent push: seconds after the press that the stick turns
};

// How fine the battery is. The defaults are what the test command plays on every level.
struct BatteryGrid {
    int straightStep = 1;                                 // degrees between straight pushes
    std::vector<double> starts = {0.2, 0.7, 1.3, 2.0};    // seconds of play before the press
    std::vector<double> releases = {0.4, 0.8, 1.5, 3.0};  // seconds held before a straight push lets go
    double heldSeconds = 6;   // "never let go": held this long (longer than any way across a level takes)
    int bentFirstStep = 10;   // degrees between the first directions of bent pushes
    int bentSecondStep = 20;  // degrees between second directions (never the first's)
    std::vector<double> turns = {0.4, 0.9, 1.6};  // seconds after the press that the stick turns
    double bentHeld = 4;                          // a bent push never let go: held this long after its turn
    double bentRelease = 1.5;                     // seconds after the turn that a released bent push lets go
};

// Idling, then the 16-direction pushes started at once, let go after each hold and never.
std::vector<Probe> CoarseProbes(const BatteryGrid& grid);
// Every straight push held and never let go, but the coarse set's, in coarse-to-fine order of direction: a
// level that one push wins is usually found in the first few hundred. A level where nothing moves by itself
// (`still`) is the same world at every start: only the first and the last start are played (the last, since
// what falls into place at first has settled by then).
std::vector<Probe> HeldPushes(const BatteryGrid& grid, bool still);
// Every bent push held after its turn.
std::vector<Probe> HeldBentPushes(const BatteryGrid& grid);
// A held push let go: after each of the grid's holds (straight), or `bentRelease` after the turn (bent).
std::vector<Probe> LetGo(const Probe& held, const BatteryGrid& grid);

// A bent push's close copies: either direction turned `degrees` either way, the turn `seconds` sooner and
// later. A bent win whose copies do not all win sits in a window narrower than a thumb's aim: it asks for the
// level's idea, not luck.
std::vector<InputPlan> BentNeighbours(const InputPlan& bent, double degrees, double seconds);

}  // namespace App
