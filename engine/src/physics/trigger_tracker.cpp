/*
 * Turns the trigger overlaps found after a step into start and end events by comparing two sorted
 * lists of pairs. Update collects candidates by bounding box, keeps those whose polygons really
 * overlap, sorts the pairs and subtracts the previous call's list both ways. That list is the one
 * result carried between calls.
 */
#include "physics/trigger_tracker.h"

#include "physics/box2d_glue.h"

#include <algorithm>
#include <iterator>

namespace snoot::internal {
namespace {

// The sort and both set differences need this same order.
bool Less(const TriggerEvent& a, const TriggerEvent& b) {
    if (a.triggerShape != b.triggerShape) return a.triggerShape < b.triggerShape;
    return a.otherShape < b.otherShape;
}

class CandidateQuery final : public b2QueryCallback {
  public:
    explicit CandidateQuery(std::vector<b2Fixture*>& out) : _out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        _out.push_back(fixture);
        // True keeps the tree query going; false would end it at the first fixture.
        return true;
    }

  private:
    std::vector<b2Fixture*>& _out;
};

}  // namespace

void TriggerTracker::Update(const b2World& world, std::span<b2Fixture* const> triggers,
                            std::vector<TriggerEvent>& enters, std::vector<TriggerEvent>& exits) {
    _current.clear();
    for (b2Fixture* trigger : triggers) {
        b2Body* body = trigger->GetBody();
        // A trigger skipped here adds no pairs, so overlaps it had last time come out as exits.
        if (!IsShapeEnabled(trigger) || !body->IsEnabled()) continue;
        const b2Transform& xf = body->GetTransform();
        b2PolygonShape box = ExactPolygon(trigger);
        b2AABB bounds;
        box.ComputeAABB(&bounds, xf, 0);

        _candidates.clear();
        CandidateQuery query(_candidates);
        world.QueryAABB(&query, bounds);

        ShapeId triggerId = ShapeIdOf(trigger);
        for (b2Fixture* other : _candidates) {
            b2Body* otherBody = other->GetBody();
            // The other body's enabled state needs no test: Box2D keeps no proxies for a disabled
            // body.
            if (otherBody == body || !IsShapeEnabled(other)) continue;
            if (body->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) continue;
            b2PolygonShape otherBox = ExactPolygon(other);
            if (!b2TestOverlap(&box, 0, &otherBox, 0, xf, otherBody->GetTransform())) continue;
            _current.push_back({triggerId, ShapeIdOf(other)});
        }
    }
    std::sort(_current.begin(), _current.end(), Less);
    // A fixture has one broad-phase proxy, so a pair is found once per trigger; unique is a cheap guard.
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());

    // With A and B before and B and C now, C is an enter and A an exit.
    std::set_difference(_current.begin(), _current.end(), _previous.begin(), _previous.end(),
                        std::back_inserter(enters), Less);
    std::set_difference(_previous.begin(), _previous.end(), _current.begin(), _current.end(),
                        std::back_inserter(exits), Less);
    std::swap(_previous, _current);
}

}  // namespace snoot::internal
