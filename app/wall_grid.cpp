#include "app/wall_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <snoot/game_object.h>
#include <snoot/physics.h>

namespace App {

namespace {

// Wider than any level's screen, with room for a nose tip pressed against its edges.
constexpr double kLeft = -5, kBottom = -6.5, kCell = 0.1;
constexpr int kColumns = 100, kRows = 145;
constexpr size_t kCells = static_cast<size_t>(kColumns) * kRows;
constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();
constexpr int32_t kStraight = 10, kDiagonal = 14;  // a cell's side and diagonal, in tenths
constexpr size_t kMostFields = 64;                 // targets that walk (monsters) make new ones
constexpr int kNearby = 3;                         // cells a walking target may be from a field's source

size_t At(int row, int column) {
    return static_cast<size_t>(row) * kColumns + static_cast<size_t>(column);
}

double Straight(snoot::Vec3 a, snoot::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

int WallGrid::Cell(double x, double y) const {
    int c = static_cast<int>(std::floor((x - kLeft) / kCell));
    int r = static_cast<int>(std::floor((y - kBottom) / kCell));
    if (c < 0 || r < 0 || c >= kColumns || r >= kRows) return -1;
    return r * kColumns + c;
}

void WallGrid::Build(snoot::Scene& scene) {
    _wall.assign(kCells, 0);
    _fields.clear();
    for (snoot::BoxCollider* box : scene.FindObjectsOfType<snoot::BoxCollider>()) {
        if (box->IsTrigger() || !box->Enabled() || box->AttachedRigidbody()) continue;
        const snoot::Transform& t = box->GetGameObject().GetTransform();
        snoot::Vec3 half = box->Size() * 0.5f, mid = box->Center();
        // The box's world bounds from its corners (it may be turned or scaled), then each cell centre in them
        // tested in the box's own frame.
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {
                snoot::Vec3 p = t.TransformPoint({mid.x + sx * half.x, mid.y + sy * half.y, mid.z});
                x0 = std::min<double>(x0, p.x), x1 = std::max<double>(x1, p.x);
                y0 = std::min<double>(y0, p.y), y1 = std::max<double>(y1, p.y);
            }
        int c0 = std::max(0, static_cast<int>(std::floor((x0 - kLeft) / kCell)));
        int c1 = std::min(kColumns - 1, static_cast<int>(std::floor((x1 - kLeft) / kCell)));
        int r0 = std::max(0, static_cast<int>(std::floor((y0 - kBottom) / kCell)));
        int r1 = std::min(kRows - 1, static_cast<int>(std::floor((y1 - kBottom) / kCell)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                snoot::Vec3 centre{static_cast<float>(kLeft + (c + 0.5) * kCell),
                                   static_cast<float>(kBottom + (r + 0.5) * kCell), 0};
                snoot::Vec3 local = t.InverseTransformPoint(centre) - mid;
                if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y) _wall[At(r, c)] = 1;
            }
    }
}

const std::vector<int32_t>& WallGrid::FieldTo(int target) const {
    auto it = _fields.find(target);
    if (it != _fields.end()) return it->second;
    // A walking monster steps into a new cell every few frames: a field from a few cells away serves (a
    // still target always finds its own).
    for (auto& [source, field] : _fields)
        if (std::abs(source / kColumns - target / kColumns) <= kNearby &&
            std::abs(source % kColumns - target % kColumns) <= kNearby)
            return field;
    if (_fields.size() >= kMostFields) _fields.clear();
    std::vector<int32_t>& field = _fields[target];
    field.assign(_wall.size(), kUnreached);
    // Dijkstra with a bucket per step length: the costs are small whole numbers. The target's own cell is
    // open even inside a wall (a slice resting on a shelf).
    std::vector<std::vector<int>> buckets(kDiagonal + 1);
    field[static_cast<size_t>(target)] = 0;
    buckets[0].push_back(target);
    size_t pending = 1;
    for (int32_t d = 0; pending > 0; ++d) {
        std::vector<int>& bucket = buckets[static_cast<size_t>(d % (kDiagonal + 1))];
        std::vector<int> now;
        now.swap(bucket);
        pending -= now.size();
        for (int cell : now) {
            if (field[static_cast<size_t>(cell)] != d) continue;
            int r = cell / kColumns, c = cell % kColumns;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr == 0 && dc == 0) || r + dr < 0 || r + dr >= kRows || c + dc < 0 ||
                        c + dc >= kColumns)
                        continue;
                    int next = (r + dr) * kColumns + c + dc;
                    if (_wall[static_cast<size_t>(next)]) continue;
                    // No cutting a wall's corner between two wall cells.
                    if (dr != 0 && dc != 0 && _wall[At(r, c + dc)] && _wall[At(r + dr, c)]) continue;
                    int32_t nd = d + (dr != 0 && dc != 0 ? kDiagonal : kStraight);
                    if (nd >= field[static_cast<size_t>(next)]) continue;
                    field[static_cast<size_t>(next)] = nd;
                    buckets[static_cast<size_t>(nd % (kDiagonal + 1))].push_back(next);
                    ++pending;
                }
        }
    }
    return field;
}

double WallGrid::Distance(snoot::Vec3 from, snoot::Vec3 to) const {
    int a = Cell(from.x, from.y), b = Cell(to.x, to.y);
    if (a < 0 || b < 0 || _wall.empty()) return Straight(from, to);
    const std::vector<int32_t>& field = FieldTo(b);
    // A tip pressed against a wall may stand in a wall cell: the nearest open cell round it counts, plus
    // the way to it.
    int32_t best = kUnreached;
    int r = a / kColumns, c = a % kColumns;
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc) {
            if (r + dr < 0 || r + dr >= kRows || c + dc < 0 || c + dc >= kColumns) continue;
            int32_t d = field[At(r + dr, c + dc)];
            if (d == kUnreached) continue;
            best = std::min(best, d + kStraight * std::max(std::abs(dr), std::abs(dc)));
        }
    if (best == kUnreached) return Straight(from, to);
    return std::max(Straight(from, to), best * kCell / kStraight);
}

}  // namespace App
