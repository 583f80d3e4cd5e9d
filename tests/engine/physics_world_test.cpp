/*
 * Exercises PhysicsWorld directly, without engine or components: bodies and box shapes are created
 * from definitions, named by handles of index and generation, changed between steps, and observed
 * through poses, velocities and events. The usual path is Box, then setters, then StepAndPull,
 * which runs one step and takes out the trigger enters, trigger exits and collision enters waiting
 * in the world. A parameterised table fixes which pairs give which messages; the tests after it
 * cover impulses, type switches, stale handles, destruction during event handling, refused numbers
 * and bit-exact repeatability.
 */
#include "physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>
#include "float_bits.h"

namespace snoot::internal {
namespace {

// 50 steps make one second; the step counts below are chosen from that.
constexpr float kDt = 0.02f;

class PhysicsWorldTest : public ::testing::Test {
  protected:
    // Both handles of one box, since poses, types and velocities go through the body while
    // triggers, sizes and event matching go through the shape.
    struct Thing {
        BodyId body;
        ShapeId shape;
    };

    Thing Box(BodyType type, Vec2 position, Vec2 size = {1, 1}, bool trigger = false, bool gravity = true,
              float mass = 1.0f) {
        BodyDef def;
        def.type = type;
        def.pose.position = position;
        def.gravity = gravity;
        def.mass = mass;
        // Body and shape draw from one counter, so the first box gets 101 for its body and 102 for
        // its shape, and no id repeats within a test.
        def.userId = ++_nextUser;
        BodyId body = world.CreateBody(def);
        BoxShapeDef box;
        box.size = size;
        box.trigger = trigger;
        box.userId = ++_nextUser;
        return {body, world.CreateBox(body, box)};
    }

    // Pulls after the step, so with one call per step the returned events belong to that step. A
    // refused step fails the test but still returns whatever was pending.
    PhysicsEvents StepAndPull(float dt = kDt) {
        EXPECT_TRUE(world.Step(dt));
        return world.PullEvents();
    }

    // For live bodies: on a stale handle GetPose gives nullopt and value() throws.
    Pose PoseOf(BodyId body) { return world.GetPose(body).value(); }

    PhysicsWorld world;

  private:
    uint64_t _nextUser = 100;
};

// ---- Which overlaps and contacts become messages ----

struct Side {
    BodyType type;
    bool trigger;
    bool enabled;
};

// One row of the message table: two boxes and what a single step with them overlapping must
// report.
struct RuleCase {
    std::string name;
    Side a, b;
    // Expected trigger enters, by role: 'a' = {a's shape, b's shape}, 'b' = {b's shape, a's shape}.
    std::string triggerEnters;
    bool collision;
};

// gtest builds the test names from this, so names in the table must be unique and free of spaces
// and hyphens.
std::string Name(const ::testing::TestParamInfo<RuleCase>& info) {
    return info.param.name;
}
// Found by gtest through argument-dependent lookup, so that a failing row is shown by name and not
// as a dump of its bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the world fixture with a RuleCase parameter, so each row runs as a test of its own with a
// new world.
class MessageRules : public PhysicsWorldTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(MessageRules, OneStepOfTwoOverlappingBoxes) {
    const RuleCase& c = GetParam();
    // Overlapping by 0.2 m; no gravity so only the overlap itself can produce anything.
    Thing a = Box(c.a.type, {0, 0}, {1, 1}, c.a.trigger, false);
    Thing b = Box(c.b.type, {0, 0.8f}, {1, 1}, c.b.trigger, false);
    world.SetShapeEnabled(a.shape, c.a.enabled);
    world.SetShapeEnabled(b.shape, c.b.enabled);
    // Resting overlaps are undone by position correction alone; a closing speed makes the solver push.
    if (c.b.type == BodyType::Dynamic) world.SetVelocity(b.body, {0, -2}, 0);

    PhysicsEvents events = StepAndPull();

    // Builds the expected list from the role letters: "ab" gives two events, a's trigger meeting b
    // and b's trigger meeting a, while "" gives none.
    std::vector<TriggerEvent> expected;
    for (char role : c.triggerEnters) {
        expected.push_back(role == 'a' ? TriggerEvent{a.shape, b.shape} : TriggerEvent{b.shape, a.shape});
    }
    // The comparison below goes element by element and the world's list is not sorted here, so
    // this also demands that trigger enters come out ordered by trigger shape, then other shape.
    std::sort(expected.begin(), expected.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        return std::tie(x.triggerShape, x.otherShape) < std::tie(y.triggerShape, y.otherShape);
    });
    EXPECT_EQ(events.triggerEnters, expected);
    EXPECT_TRUE(events.triggerExits.empty());
    // An ASSERT, because the code below indexes element 0 and must not run when the count is
    // wrong.
    ASSERT_EQ(events.collisionEnters.size(), c.collision ? 1u : 0u);
    if (c.collision) {
        const CollisionEvent& hit = events.collisionEnters[0];
        EXPECT_EQ(hit.Other(a.shape), b.shape);
        // The solver pushes the two boxes apart: b, above, is pushed up.
        EXPECT_GT(hit.ImpulseOn(b.shape).y, 0.0f);
        EXPECT_LT(hit.ImpulseOn(a.shape).y, 0.0f);
    }
}

constexpr BodyType S = BodyType::Static, K = BodyType::Kinematic, D = BodyType::Dynamic;

// The rows add up to these rules. A trigger reports when both shapes are enabled and at least one
// body is not static; two triggers report each other. A collision needs two enabled solids and a
// dynamic body. Rows that expect a collision put the dynamic body in b, because b is the one given
// a closing speed.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, MessageRules,
    ::testing::Values(
        RuleCase{"StaticTriggerKinematicSolid", {S, true, true}, {K, false, true}, "a", false},
        RuleCase{"StaticTriggerStaticSolid", {S, true, true}, {S, false, true}, "", false},
        RuleCase{"StaticTriggerStaticTrigger", {S, true, true}, {S, true, true}, "", false},
        RuleCase{"KinematicTriggerStaticSolid", {K, true, true}, {S, false, true}, "a", false},
        RuleCase{"KinematicTriggerKinematicTrigger", {K, true, true}, {K, true, true}, "ab", false},
        RuleCase{"KinematicTriggerKinematicSolid", {K, true, true}, {K, false, true}, "a", false},
        RuleCase{"DynamicTriggerStaticSolid", {D, true, true}, {S, false, true}, "a", false},
        RuleCase{"StaticTriggerDynamicSolid", {S, true, true}, {D, false, true}, "a", false},
        RuleCase{"StaticSolidDynamicSolid", {S, false, true}, {D, false, true}, "", true},
        RuleCase{"KinematicSolidDynamicSolid", {K, false, true}, {D, false, true}, "", true},
        RuleCase{"DynamicSolidDynamicSolid", {D, false, true}, {D, false, true}, "", true},
        RuleCase{"KinematicSolidStaticSolid", {K, false, true}, {S, false, true}, "", false},
        RuleCase{"KinematicSolidKinematicSolid", {K, false, true}, {K, false, true}, "", false},
        RuleCase{"DisabledOtherOfTrigger", {S, true, true}, {K, false, false}, "", false},
        RuleCase{"DisabledTrigger", {S, true, false}, {K, false, true}, "", false},
        RuleCase{"DisabledTriggerOfTwo", {K, true, false}, {K, true, true}, "", false},
        RuleCase{"DisabledSolidUnderDynamic", {S, false, false}, {D, false, true}, "", false},
        RuleCase{"DynamicOnDisabledDynamic", {D, false, true}, {D, false, false}, "", false}),
    Name);

TEST_F(PhysicsWorldTest, TriggerEnterIsReportedOncePerOverlapAndAgainAfterLeaving) {
    Thing trigger = Box(BodyType::Static, {0, 0}, {1, 1}, true);
    Thing mover = Box(BodyType::Kinematic, {5, 0});
    // Unit boxes overlap here while the mover's x is between -1 and 1, which splits the positions
    // below into three inside, two outside and one inside.
    const TriggerEvent pair{trigger.shape, mover.shape};
    // Inside, inside, inside, outside, outside, inside again.
    const float xs[] = {0.5f, 0.2f, -0.3f, 3.0f, 4.0f, 0.0f};
    std::vector<std::pair<size_t, size_t>> seen;  // (enters, exits) per step
    for (float x : xs) {
        world.SetPose(mover.body, {{x, 0}, 0});
        PhysicsEvents events = StepAndPull();
        for (const auto& e : events.triggerEnters) EXPECT_EQ(e, pair);
        for (const auto& e : events.triggerExits) EXPECT_EQ(e, pair);
        seen.emplace_back(events.triggerEnters.size(), events.triggerExits.size());
    }
    // 0.5 enters, 0.2 and -0.3 stay silent, 3.0 exits, 4.0 is silent again and 0.0 enters a second
    // time.
    std::vector<std::pair<size_t, size_t>> expected{{1, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {1, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(PhysicsWorldTest, TriggerOverlapIsExactAndTouchingEdgesCount) {
    Thing trigger = Box(BodyType::Static, {0, 0}, {1, 1}, true);
    Thing mover = Box(BodyType::Kinematic, {0, 0});
    // Box edges meet at x = 1.0; Box2D's own 1 cm collision skin must not make a near miss an overlap.
    struct Row {
        float x;
        bool overlaps;
    };
    // 1.005 leaves a gap of 5 mm, smaller than the collision skin, so it would count as an overlap
    // if the skin were included. 1.02 lies beyond the skin as well.
    for (Row row : {Row{1.005f, false}, Row{1.0f, true}, Row{0.99f, true}, Row{1.02f, false}}) {
        world.SetPose(mover.body, {{50, 0}, 0});  // leave first, so each row is a fresh approach
        // Checks enters alone: after a row that overlapped, this step rightly reports an exit.
        EXPECT_TRUE(StepAndPull().triggerEnters.empty());
        world.SetPose(mover.body, {{row.x, 0}, 0});
        PhysicsEvents events = StepAndPull();
        EXPECT_EQ(events.triggerEnters.size(), row.overlaps ? 1u : 0u) << "x = " << row.x;
        for (const auto& e : events.triggerEnters) EXPECT_EQ(e, (TriggerEvent{trigger.shape, mover.shape}));
    }
}

TEST_F(PhysicsWorldTest, RotatedBoxesAreTestedByTheirShapeNotTheirBounds) {
    Box(BodyType::Static, {0, 0}, {1, 1}, true);
    Thing mover = Box(BodyType::Kinematic, {50, 0});
    // A square turned 45° with its centre 1.2 m along the diagonal: the bounding boxes overlap, the squares
    // do not (corner of the trigger at 0.707, of the turned square at 1.2·√2 − 0.707 ≈ 0.99 along it).
    world.SetPose(mover.body, {{1.2f, 1.2f}, kPi / 4});
    EXPECT_TRUE(StepAndPull().triggerEnters.empty());
    // Now the centre is 0.8·√2 ≈ 1.13 along the diagonal. The turned square shows its flat side to
    // the trigger's corner, 0.5 nearer at about 0.63, which is inside the corner at 0.707.
    world.SetPose(mover.body, {{0.8f, 0.8f}, kPi / 4});
    EXPECT_EQ(StepAndPull().triggerEnters.size(), 1u);
}

TEST_F(PhysicsWorldTest, ReshapingAndRetypingAShapeChangesWhatItMeets) {
    Thing zone = Box(BodyType::Static, {0, 0}, {1, 1});
    Thing mover = Box(BodyType::Kinematic, {3, 0});
    ASSERT_TRUE(world.SetTrigger(zone.shape, true));
    // The zone ends at x = 0.5 and the mover starts at 2.5, so becoming a trigger changes nothing
    // yet.
    EXPECT_TRUE(StepAndPull().Empty());
    ASSERT_TRUE(world.SetBox(zone.shape, {6, 1}, {0.5f, 0}));  // now reaches x = 3.5
    PhysicsEvents grown = StepAndPull();
    ASSERT_EQ(grown.triggerEnters.size(), 1u);
    EXPECT_EQ(grown.triggerEnters[0], (TriggerEvent{zone.shape, mover.shape}));
    EXPECT_EQ(world.GetBox(zone.shape)->center, Vec2(0.5f, 0));

    // No longer a trigger: the overlap ends, and a solid static box meets a kinematic one not at all.
    ASSERT_TRUE(world.SetTrigger(zone.shape, false));
    // Losing the trigger flag does report an exit, unlike disabling a shape, which ends the
    // overlap silently.
    PhysicsEvents solid = StepAndPull();
    EXPECT_EQ(solid.triggerExits.size(), 1u);
    EXPECT_TRUE(solid.collisionEnters.empty());
}

TEST_F(PhysicsWorldTest, DisabledShapeLeavesWithoutExitAndReentersAfterEnabling) {
    Thing trigger = Box(BodyType::Static, {0, 0}, {1, 1}, true);
    Thing mover = Box(BodyType::Kinematic, {0.5f, 0});
    EXPECT_EQ(StepAndPull().triggerEnters.size(), 1u);

    world.SetShapeEnabled(mover.shape, false);
    // Empty() covers exits too: a disabled shape drops out without a message, so whoever tracks
    // overlaps by enter and exit has to handle disabling separately.
    PhysicsEvents off = StepAndPull();
    EXPECT_TRUE(off.Empty());
    EXPECT_TRUE(StepAndPull().Empty());

    world.SetShapeEnabled(mover.shape, true);
    PhysicsEvents on = StepAndPull();
    ASSERT_EQ(on.triggerEnters.size(), 1u);
    EXPECT_EQ(on.triggerEnters[0], (TriggerEvent{trigger.shape, mover.shape}));

    // Off and on again between two steps: it never stopped overlapping.
    world.SetShapeEnabled(mover.shape, false);
    world.SetShapeEnabled(mover.shape, true);
    EXPECT_TRUE(StepAndPull().Empty());

    // A disabled body's shapes take part in nothing either.
    world.SetEnabled(mover.body, false);
    EXPECT_TRUE(StepAndPull().Empty());
    // Here a step ran while the body was off, so the overlap was forgotten and enabling gives a
    // new enter, unlike the off-and-on above.
    world.SetEnabled(mover.body, true);
    EXPECT_EQ(StepAndPull().triggerEnters.size(), 1u);
}

TEST_F(PhysicsWorldTest, TriggerNeverPushesAndIsNeverPushed) {
    Thing zone = Box(BodyType::Static, {0, 0}, {4, 1}, true);
    Thing falling = Box(BodyType::Dynamic, {0, 2});
    size_t enters = 0, exits = 0;
    // Two seconds, in which free fall covers almost 20 m. The box crosses the zone at under 0.15 m
    // a step, so it cannot skip past it between two steps.
    for (int i = 0; i < 100; ++i) {
        PhysicsEvents events = StepAndPull();
        enters += events.triggerEnters.size();
        exits += events.triggerExits.size();
        EXPECT_TRUE(events.collisionEnters.empty());
    }
    EXPECT_LT(PoseOf(falling.body).position.y, -5.0f);  // fell straight through
    EXPECT_EQ(enters, 1u);
    EXPECT_EQ(exits, 1u);
    (void)zone;
}

// ---- Collisions ----

TEST_F(PhysicsWorldTest, LandingReportsOneCollisionWithTheImpulseOfTheImpact) {
    struct Row {
        float mass;
        float height;  // of the fall, to the box's bottom
    };
    // One plain case, then mass and height changed one at a time, so an impulse that ignored
    // either would miss its expected value.
    for (Row row : {Row{1, 1}, Row{4, 1}, Row{1, 3}}) {
        PhysicsWorld fresh;
        // Centre at -0.5 with height 1 puts the floor's surface at y = 0.
        BodyId floorBody = fresh.CreateBody({.type = BodyType::Static, .pose = {{0, -0.5f}, 0}});
        ShapeId floor = fresh.CreateBox(floorBody, {.size = {20, 1}});
        // No type is given, and the body has to fall: dynamic is the default. The half added to
        // the height is half the box, so its bottom starts exactly at row.height.
        BodyId boxBody = fresh.CreateBody({.pose = {{0, row.height + 0.5f}, 0}, .mass = row.mass});
        ShapeId box = fresh.CreateBox(boxBody, {});

        std::vector<CollisionEvent> hits;
        // Three seconds; the longest fall, 3 m, takes about 0.78 s. The rest is spent lying on the
        // floor, which must add no further collisions.
        for (int i = 0; i < 150; ++i) {
            ASSERT_TRUE(fresh.Step(kDt));
            for (const CollisionEvent& e : fresh.PullEvents().collisionEnters) hits.push_back(e);
        }
        ASSERT_EQ(hits.size(), 1u) << "mass " << row.mass;
        EXPECT_EQ(hits[0].Other(box), floor);
        // Stopping a body that falls from h takes about m·√(2gh), upwards on the box.
        float expected = row.mass * std::sqrt(2 * 9.81f * row.height);
        Vec2 onBox = hits[0].ImpulseOn(box);
        // The three rows expect about 4.4, 17.7 and 7.7. The 20 % margin allows for gravity during
        // the impact and for contact being resolved in discrete steps.
        EXPECT_NEAR(onBox.y, expected, 0.2f * expected) << "mass " << row.mass << " height " << row.height;
        EXPECT_NEAR(onBox.x, 0.0f, 0.05f * expected);
        EXPECT_EQ(hits[0].ImpulseOn(floor), -onBox);
        EXPECT_NEAR(fresh.GetPose(boxBody)->position.y, 0.5f, 0.02f);  // came to rest on the floor
    }
}

TEST_F(PhysicsWorldTest, ImpulseIncludesFrictionAlongTheSurface) {
    Box(BodyType::Static, {0, -0.5f}, {50, 1});
    // Starts 2 cm above the surface and moves down at 2 m/s, 4 cm a step, so it lands almost at
    // once with its sideways speed still near 6.
    Thing slider = Box(BodyType::Dynamic, {0, 0.52f});
    world.SetVelocity(slider.body, {6, -2}, 0);
    std::vector<CollisionEvent> hits;
    for (int i = 0; i < 5; ++i) {
        for (const CollisionEvent& e : StepAndPull().collisionEnters) hits.push_back(e);
    }
    ASSERT_EQ(hits.size(), 1u);
    // Friction acts against the slide: backwards on the box.
    EXPECT_LT(hits[0].ImpulseOn(slider.shape).x, -0.1f);
    EXPECT_GT(hits[0].ImpulseOn(slider.shape).y, 0.5f);
}

TEST_F(PhysicsWorldTest, CollisionIsReportedAgainOnlyAfterSeparating) {
    Thing floor = Box(BodyType::Static, {0, -0.5f}, {20, 1});
    Thing box = Box(BodyType::Dynamic, {0, 1.0f});
    // Sums the collision enters over a number of steps; the world goes on from where the previous
    // call left it.
    auto countHits = [&](int steps) {
        size_t n = 0;
        for (int i = 0; i < steps; ++i) n += StepAndPull().collisionEnters.size();
        return n;
    };
    // Unless contacts are remembered from step to step, a resting box would be counted again on
    // each of these steps.
    EXPECT_EQ(countHits(100), 1u);  // lands and rests: one start of touching

    // Rebuilt or retyped between two steps while resting: still the same touch.
    world.SetBox(box.shape, {1, 1}, {0, 0});
    EXPECT_EQ(countHits(5), 0u);
    // Kinematic against static has no contact, so a step between these two calls would end the
    // touch. Without one, the change must leave no trace.
    world.SetType(box.body, BodyType::Kinematic);
    world.SetType(box.body, BodyType::Dynamic);
    EXPECT_EQ(countHits(5), 0u);

    // Impulse 8 on mass 1 gives 8 m/s upwards and a flight of 2 · 8 / 9.81 ≈ 1.6 s, which fits in
    // the 3 s counted next.
    world.AddImpulse(box.body, {0, 8});  // hop off and land again
    EXPECT_EQ(countHits(150), 1u);
    EXPECT_EQ(world.GetBody(floor.shape), floor.body);
}

TEST_F(PhysicsWorldTest, BecomingDynamicOnAFloorStartsATouch) {
    Box(BodyType::Static, {0, -0.5f}, {20, 1});
    Thing box = Box(BodyType::Kinematic, {0, 0.5f});
    EXPECT_TRUE(StepAndPull().collisionEnters.empty());  // kinematic on static: no contact at all
    world.SetType(box.body, BodyType::Dynamic);
    size_t hits = 0;
    // Counts over five steps, so the test fixes one report in total and not the step in which it
    // comes.
    for (int i = 0; i < 5; ++i) hits += StepAndPull().collisionEnters.size();
    EXPECT_EQ(hits, 1u);
}

// ---- Bodies ----

TEST_F(PhysicsWorldTest, KinematicBodyHoldsUntilSwitchedToDynamicThenFalls) {
    Thing box = Box(BodyType::Kinematic, {0, 10});
    for (int i = 0; i < 25; ++i) StepAndPull();
    // Exact equality: gravity is on for this body, but while it is kinematic it must not drift at
    // all.
    EXPECT_EQ(PoseOf(box.body).position, Vec2(0, 10));

    ASSERT_TRUE(world.SetType(box.body, BodyType::Dynamic));
    EXPECT_EQ(world.GetType(box.body), BodyType::Dynamic);
    for (int i = 0; i < 50; ++i) StepAndPull();  // one second of free fall
    EXPECT_NEAR(world.GetVelocity(box.body)->y, -9.81f, 0.05f);
    // The formula gives 5.095. Stepping falls a little further than the formula, 5.00 m against
    // 4.905 m with plain 0.02 s steps, so 0.15 is enough room.
    EXPECT_NEAR(PoseOf(box.body).position.y, 10 - 0.5f * 9.81f, 0.15f);

    // Back to kinematic: it stops where it is instead of drifting on with its old velocity.
    ASSERT_TRUE(world.SetType(box.body, BodyType::Kinematic));
    Pose held = PoseOf(box.body);
    for (int i = 0; i < 10; ++i) StepAndPull();
    EXPECT_EQ(PoseOf(box.body), held);
    EXPECT_EQ(world.GetVelocity(box.body), Vec2(0, 0));
}

TEST_F(PhysicsWorldTest, PoseSetByCodeIsWhereTheBodyIsNextStep) {
    Thing kinematic = Box(BodyType::Kinematic, {0, 0});
    // Gravity off, since a falling body would have left the pose by the end of the step and could
    // not be compared exactly.
    Thing floating = Box(BodyType::Dynamic, {3, 0}, {1, 1}, false, /*gravity=*/false);
    Thing trigger = Box(BodyType::Static, {-20, 7}, {1, 1}, true);
    for (int i = 0; i < 3; ++i) StepAndPull();

    const Pose a{{-20.25f, 7.125f}, 0.75f};
    const Pose b{{8.5f, -3.0f}, -2.0f};
    world.SetPose(kinematic.body, a);
    world.SetPose(floating.body, b);
    PhysicsEvents events = StepAndPull();
    // Compared without tolerance, angle included: a pose written by code has to survive the step
    // bit for bit, not just closely.
    EXPECT_EQ(PoseOf(kinematic.body), a);
    EXPECT_EQ(PoseOf(floating.body), b);
    // The step saw the new place: the kinematic body is in the trigger now.
    ASSERT_EQ(events.triggerEnters.size(), 1u);
    EXPECT_EQ(events.triggerEnters[0], (TriggerEvent{trigger.shape, kinematic.shape}));
}

TEST_F(PhysicsWorldTest, ImpulseAndForceDependOnMass) {
    for (float mass : {0.5f, 1.0f, 8.0f}) {
        PhysicsWorld fresh;
        BodyId a = fresh.CreateBody({.mass = mass, .gravity = false});
        fresh.CreateBox(a, {});
        // Ten units away from a, so the two bodies never touch and each speed comes from its own
        // push.
        BodyId b = fresh.CreateBody({.pose = {{10, 0}, 0}, .mass = mass, .gravity = false});
        fresh.CreateBox(b, {});
        ASSERT_TRUE(fresh.AddImpulse(a, {2, 0}));
        ASSERT_TRUE(fresh.AddForce(b, {0, 4}));
        fresh.Step(kDt);
        // An impulse changes speed by impulse / mass whatever the step length: 2 / 0.5 = 4 m/s for
        // the lightest body, 0.25 for the heaviest.
        EXPECT_NEAR(fresh.GetVelocity(a)->x, 2 / mass, 1e-5f) << mass;
        // A force works for the length of the step, so mass 0.5 gives 4 / 0.5 · 0.02 = 0.16 m/s.
        // With gravity off, nothing else adds to y.
        EXPECT_NEAR(fresh.GetVelocity(b)->y, 4 / mass * kDt, 1e-5f) << mass;
        fresh.Step(kDt);  // a force lasts one step
        EXPECT_NEAR(fresh.GetVelocity(b)->y, 4 / mass * kDt, 1e-5f) << mass;
        EXPECT_EQ(fresh.GetMass(a), mass);
    }
}

TEST_F(PhysicsWorldTest, MassSurvivesTypeSwitchesAndShapeChanges) {
    Thing box = Box(BodyType::Dynamic, {0, 0}, {1, 1}, false, false, 3.0f);
    // Measures mass from outside: from rest, an impulse of 1 gives a speed of 1 / mass. Clearing
    // the velocity first keeps earlier measurements out of the result.
    auto speedFromUnitImpulse = [&] {
        world.ClearVelocity(box.body);
        world.AddImpulse(box.body, {1, 0});
        world.Step(kDt);
        return world.GetVelocity(box.body)->x;
    };
    EXPECT_NEAR(speedFromUnitImpulse(), 1 / 3.0f, 1e-5f);
    world.SetType(box.body, BodyType::Kinematic);
    world.SetType(box.body, BodyType::Dynamic);
    EXPECT_NEAR(speedFromUnitImpulse(), 1 / 3.0f, 1e-5f);
    // The body's total area goes from 1 to 2, then to 6 with the second box. Mass taken from area
    // would change the speed; the mass set on the body has to stay 3.
    world.SetBox(box.shape, {4, 0.5f}, {1, 0});
    world.CreateBox(box.body, {.size = {2, 2}});
    EXPECT_NEAR(speedFromUnitImpulse(), 1 / 3.0f, 1e-5f);
    ASSERT_TRUE(world.SetMass(box.body, 6.0f));
    EXPECT_NEAR(speedFromUnitImpulse(), 1 / 6.0f, 1e-5f);
    // Kinematic and static bodies ignore impulses.
    world.SetType(box.body, BodyType::Kinematic);
    EXPECT_EQ(speedFromUnitImpulse(), 0.0f);
}

TEST_F(PhysicsWorldTest, GravityCanBeSwitchedOff) {
    Thing box = Box(BodyType::Dynamic, {0, 0});
    world.SetGravityEnabled(box.body, false);
    for (int i = 0; i < 20; ++i) StepAndPull();
    EXPECT_EQ(PoseOf(box.body).position, Vec2(0, 0));
    world.SetGravityEnabled(box.body, true);
    // 0.4 s of fall is about 0.8 m, clear of the -0.5 limit. It also shows that the body starts
    // moving again after its time without gravity.
    for (int i = 0; i < 20; ++i) StepAndPull();
    EXPECT_LT(PoseOf(box.body).position.y, -0.5f);
    ASSERT_TRUE(world.ClearVelocity(box.body));
    EXPECT_EQ(world.GetVelocity(box.body), Vec2(0, 0));
    EXPECT_EQ(world.GetAngularVelocity(box.body), 0.0f);
}

TEST_F(PhysicsWorldTest, DisabledSolidLetsBodiesThrough) {
    Thing floor = Box(BodyType::Static, {0, -0.5f}, {20, 1});
    Thing box = Box(BodyType::Dynamic, {0, 1});
    world.SetShapeEnabled(floor.shape, false);
    size_t hits = 0;
    // 1.2 s of free fall is about 7 m, so the box ends near y = -6, well below the floor it
    // passed.
    for (int i = 0; i < 60; ++i) hits += StepAndPull().collisionEnters.size();
    EXPECT_EQ(hits, 0u);
    EXPECT_LT(PoseOf(box.body).position.y, -2.0f);
}

TEST_F(PhysicsWorldTest, ASolidSwitchedOnCollidesFromTheVeryNextStep) {
    // Three ways for a floor to become solid under a box already inside it: enabling its shape,
    // clearing its trigger flag, enabling its body.
    enum class Change { Enable, FromTrigger, EnableBody };
    for (Change change : {Change::Enable, Change::FromTrigger, Change::EnableBody}) {
        PhysicsWorld fresh;
        BodyId floorBody = fresh.CreateBody({.type = BodyType::Static, .pose = {{0, -0.5f}, 0}});
        ShapeId floor =
            fresh.CreateBox(floorBody, {.size = {20, 1}, .trigger = change == Change::FromTrigger});
        if (change == Change::Enable) fresh.SetShapeEnabled(floor, false);
        if (change == Change::EnableBody) fresh.SetEnabled(floorBody, false);
        BodyId box = fresh.CreateBody({.pose = {{0, 0.5f}, 0}});
        ShapeId boxShape = fresh.CreateBox(box, {});
        for (int i = 0; i < 3; ++i) fresh.Step(kDt);  // sinking into where the floor is
        // Throws away what the sinking produced, such as the trigger enter in the FromTrigger
        // case, so the pull below holds events of one step only.
        fresh.PullEvents();

        if (change == Change::Enable) fresh.SetShapeEnabled(floor, true);
        if (change == Change::FromTrigger) fresh.SetTrigger(floor, false);
        if (change == Change::EnableBody) fresh.SetEnabled(floorBody, true);
        float before = fresh.GetPose(box)->position.y;
        // A single step on purpose: a contact made one step late would let the box sink further
        // and report nothing yet.
        fresh.Step(kDt);
        PhysicsEvents events = fresh.PullEvents();
        ASSERT_EQ(events.collisionEnters.size(), 1u) << static_cast<int>(change);
        EXPECT_GT(events.collisionEnters[0].ImpulseOn(boxShape).y, 0.0f);
        EXPECT_GE(fresh.GetPose(box)->position.y, before);  // pushed back up, not sinking further
    }
}

// ---- Handles and destruction ----

TEST_F(PhysicsWorldTest, StaleHandlesAreDetectedEvenAfterTheSlotIsReused) {
    Thing old = Box(BodyType::Dynamic, {0, 0});
    ASSERT_TRUE(world.DestroyBody(old.body));
    // Takes over the freed slots, so from here the old handles differ from live ones by generation
    // alone. A lookup by index would act on the wrong body.
    Thing reused = Box(BodyType::Dynamic, {7, 7});
    ASSERT_EQ(reused.body.index, old.body.index);  // same slot, new generation
    ASSERT_EQ(reused.shape.index, old.shape.index);

    EXPECT_FALSE(world.IsValid(old.body));
    EXPECT_FALSE(world.IsValid(old.shape));
    // Through a stale handle, setters return false, getters return nullopt or a null id, and
    // creating a shape returns a null id.
    EXPECT_FALSE(world.SetPose(old.body, {{1, 1}, 0}));
    EXPECT_FALSE(world.AddImpulse(old.body, {1, 0}));
    EXPECT_FALSE(world.SetType(old.body, BodyType::Static));
    EXPECT_FALSE(world.SetShapeEnabled(old.shape, false));
    EXPECT_FALSE(world.DestroyShape(old.shape));
    EXPECT_FALSE(world.DestroyBody(old.body));
    EXPECT_EQ(world.GetPose(old.body), std::nullopt);
    EXPECT_EQ(world.GetUserId(old.shape), std::nullopt);
    EXPECT_TRUE(world.GetBody(old.shape).IsNull());
    EXPECT_TRUE(world.CreateBox(old.body, {}).IsNull());
    EXPECT_FALSE(world.IsValid(BodyId{}));
    // An index past the slots in use has to be refused before it is used for a lookup.
    EXPECT_FALSE(world.IsValid(BodyId{999, 1}));

    // None of that touched the body now living in the slot.
    EXPECT_EQ(PoseOf(reused.body).position, Vec2(7, 7));
    EXPECT_EQ(world.GetType(reused.body), BodyType::Dynamic);
    EXPECT_EQ(world.GetBox(reused.shape)->enabled, true);
    // The refused DestroyBody, DestroyShape and CreateBox calls must not have changed the counts
    // either.
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ShapeCount(), 1u);
}

// A fixture names its shape through the shape's record: the name must hold while the records move (many
// shapes made after it), after its slot was used by a shape before it, and after a reshape rebuilds it.
TEST_F(PhysicsWorldTest, OverlapsNameTheirShapesAfterTheRecordsMoveAndSlotsAreReused) {
    Thing gone = Box(BodyType::Static, {50, 50});
    ASSERT_TRUE(world.DestroyBody(gone.body));
    Thing trigger = Box(BodyType::Static, {0, 0}, {1, 1}, true);
    ASSERT_EQ(trigger.shape.index, gone.shape.index);  // the same slot, a later generation
    std::vector<Thing> crowd;
    // Enough shapes to make growing storage move its records. They stand at y = 40, far from the
    // pair under test, and static boxes report nothing among themselves.
    for (int i = 0; i < 300; ++i) crowd.push_back(Box(BodyType::Static, {20.0f + 3 * i, 40}));
    Thing mover = Box(BodyType::Kinematic, {0.2f, 0});
    const struct {
        const char* step;
        bool reshape;
    } steps[] = {{"first overlap", false}, {"after a reshape of the trigger", true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.reshape) {
            // Leaves and steps first, so the old overlap has ended. A reshape during an overlap
            // continues the same touch and would give no new enter to check.
            world.SetPose(mover.body, {{9, 0}, 0});
            StepAndPull();
            ASSERT_TRUE(world.SetBox(trigger.shape, {2, 2}, {0, 0}, 0));
            world.SetPose(mover.body, {{0.5f, 0}, 0});
        }
        PhysicsEvents events = StepAndPull();
        ASSERT_EQ(events.triggerEnters.size(), 1u);
        EXPECT_EQ(events.triggerEnters[0], (TriggerEvent{trigger.shape, mover.shape}));
    }
    EXPECT_EQ(world.ShapeCount(), crowd.size() + 2);
}

TEST_F(PhysicsWorldTest, EventsNamingShapesDestroyedBeforeThePullAreDropped) {
    Thing zone = Box(BodyType::Static, {0, 0}, {1, 1}, true);
    Thing inZone = Box(BodyType::Kinematic, {0, 0});
    Thing floor = Box(BodyType::Static, {10, 0}, {4, 1});
    Thing onFloor = Box(BodyType::Dynamic, {10, 0.9f}, {1, 1}, false, false);
    Thing kept = Box(BodyType::Kinematic, {0.5f, 0});
    // Steps without pulling, so the enters of inZone and kept and the collision of onFloor are
    // still waiting when their shapes are destroyed.
    ASSERT_TRUE(world.Step(kDt));
    world.DestroyShape(inZone.shape);
    world.DestroyBody(onFloor.body);
    PhysicsEvents events = world.PullEvents();
    ASSERT_EQ(events.triggerEnters.size(), 1u);
    // kept entered in the same step as inZone: dropping the dead shape's event must not take its
    // neighbour along.
    EXPECT_EQ(events.triggerEnters[0], (TriggerEvent{zone.shape, kept.shape}));
    EXPECT_TRUE(events.collisionEnters.empty());
    // The exit of a destroyed shape is never reported either.
    EXPECT_TRUE(StepAndPull().Empty());
    EXPECT_TRUE(world.IsValid(floor.shape));
}

TEST_F(PhysicsWorldTest, DestroyingEverythingWhileHandlingEventsIsSafe) {
    Box(BodyType::Static, {0, -0.5f}, {40, 1});
    std::vector<Thing> things;
    // Five columns 1.5 apart with rows 1.05 apart: i = 7 stands at x = 0, y = 1.45. A row of
    // triggers runs through the pile, so collisions and trigger enters both occur.
    for (int i = 0; i < 20; ++i) {
        const int row = i / 5;  // five boxes a row
        things.push_back(Box(BodyType::Dynamic,
                             {static_cast<float>(i % 5) * 1.5f - 3, 0.4f + static_cast<float>(row) * 1.05f}));
        things.push_back(Box(i % 2 ? BodyType::Kinematic : BodyType::Static, {static_cast<float>(i) - 10, 1},
                             {1, 1}, true));
    }
    size_t handled = 0;
    // Ends early once at most one body is left, since nothing could meet any more.
    for (int step = 0; step < 30 && world.BodyCount() > 1; ++step) {
        PhysicsEvents events = StepAndPull();
        for (const CollisionEvent& e : events.collisionEnters) {
            // Handling an earlier event of this same list may have destroyed either shape, so
            // handles are checked again just before use.
            if (!world.IsValid(e.shapeA) || !world.IsValid(e.shapeB)) continue;
            ++handled;
            world.DestroyBody(world.GetBody(e.shapeB));
        }
        for (const TriggerEvent& e : events.triggerEnters) {
            if (!world.IsValid(e.otherShape)) continue;
            ++handled;
            // Covers both ways to destroy: the other shape alone, leaving its body behind without
            // it, then the trigger's whole body. If the trigger shape is already gone, GetBody
            // gives a null id.
            world.DestroyShape(e.otherShape);
            world.DestroyBody(world.GetBody(e.triggerShape));
        }
    }
    EXPECT_GT(handled, 5u);
    for (const Thing& t : things) {
        // Heaps the survivors on one point, so the last step has to cope with many full overlaps
        // after all that destruction.
        if (world.IsValid(t.body)) world.SetPose(t.body, {{0, 0}, 0});
    }
    EXPECT_TRUE(world.Step(kDt));
}

TEST_F(PhysicsWorldTest, UserIdsComeBackFromBodiesAndShapes) {
    // Both values need the full 64 bits, so an id squeezed into 32 on its way through would not
    // come back equal.
    BodyId body = world.CreateBody({.userId = 0xFEEDFACECAFEBEEFull});
    ShapeId shape = world.CreateBox(body, {.userId = 0x0123456789ABCDEFull});
    EXPECT_EQ(world.GetUserId(body), 0xFEEDFACECAFEBEEFull);
    EXPECT_EQ(world.GetUserId(shape), 0x0123456789ABCDEFull);
    EXPECT_EQ(world.GetBody(shape), body);
}

// ---- Bad numbers ----

TEST_F(PhysicsWorldTest, NonFiniteAndNonPositiveInputsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(world.CreateBody({.pose = {{nan, 0}, 0}}).IsNull());
    EXPECT_TRUE(world.CreateBody({.mass = 0}).IsNull());
    EXPECT_TRUE(world.CreateBody({.mass = -2}).IsNull());
    EXPECT_TRUE(world.CreateBody({.mass = inf}).IsNull());

    Thing box = Box(BodyType::Dynamic, {1, 2});
    EXPECT_TRUE(world.CreateBox(box.body, {.size = {inf, 1}}).IsNull());
    EXPECT_FALSE(world.SetPose(box.body, {{0, 0}, nan}));
    EXPECT_FALSE(world.AddForce(box.body, {nan, 0}));
    EXPECT_FALSE(world.AddImpulse(box.body, {0, -inf}));
    EXPECT_FALSE(world.SetVelocity(box.body, {0, 0}, nan));
    EXPECT_FALSE(world.SetMass(box.body, 0));
    EXPECT_FALSE(world.SetMass(box.body, nan));
    EXPECT_FALSE(world.SetBox(box.shape, {1, nan}, {0, 0}));
    EXPECT_FALSE(world.Step(nan));
    EXPECT_FALSE(world.Step(-kDt));
    // The refused SetMass calls above must leave the old mass in place, not a half-applied one.
    EXPECT_EQ(world.GetMass(box.body), 1.0f);
    EXPECT_EQ(PoseOf(box.body).position, Vec2(1, 2));  // nothing stepped, nothing moved

    // Empty or negative boxes are taken by magnitude with a tiny floor, instead of tripping Box2D.
    ShapeId flat = world.CreateBox(box.body, {.size = {0, -2}});
    ASSERT_FALSE(flat.IsNull());
    // Width 0 is raised to the floor of 0.002 and height -2 becomes 2; GetBox returns the
    // corrected size, not the one passed in.
    EXPECT_EQ(world.GetBox(flat)->size, Vec2(0.002f, 2.0f));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(world.Step(kDt));
    EXPECT_TRUE(std::isfinite(PoseOf(box.body).position.y));
}

// ---- Determinism ----

uint64_t RunScript(float firstImpulse) {
    // Runs a fixed scene and script and returns a hash of all it did; the impulse argument is the
    // one thing that can differ between two runs. The script mixes piles, a trigger, a moving
    // kinematic body, type switches and a destruction, so that hidden order dependence has many
    // places to show.
    PhysicsWorld w;
    BodyId floor = w.CreateBody({.type = BodyType::Static});
    w.CreateBox(floor, {.size = {30, 1}});
    w.CreateBox(w.CreateBody({.type = BodyType::Static, .pose = {{0, 3}, 0}}),
                {.size = {2, 2}, .trigger = true});
    // The floor takes index 0, so bodies[n] for n from 1 to 40 is the body made in pass n - 1.
    std::vector<BodyId> bodies{floor};
    for (int i = 0; i < 40; ++i) {
        const int row = i / 8;  // eight bodies a row
        // For i = 9 this is row 1, x = -2.9, y = 2.1, angle 0.9, mass 0.5. The growing tilt makes
        // the bodies tumble into each other instead of stacking neatly.
        BodyId b =
            w.CreateBody({.pose = {{(i % 8) * 1.1f - 4.0f, 1.0f + static_cast<float>(row) * 1.1f}, 0.1f * i},
                          .mass = 0.5f + (i % 3)});
        w.CreateBox(b, {.size = {1, 0.8f}, .friction = 0.4f});
        bodies.push_back(b);
    }
    BodyId mover = w.CreateBody({.type = BodyType::Kinematic, .pose = {{-10, 2}, 0}});
    w.CreateBox(mover, {.size = {1, 3}});
    bodies.push_back(mover);
    w.AddImpulse(bodies[5], {firstImpulse, 2});

    uint64_t hash = 14695981039346656037ull;  // FNV-1a over the bits of every pose and event
    // Feeds the value in byte by byte, lowest first, using shifts, so the result does not depend
    // on the machine's byte order.
    auto mix = [&hash](uint32_t v) {
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
    };
    for (int step = 0; step < 240; ++step) {
        // Sweeps from x = -10 to 1.95 over the run, ploughing into the pile from the left.
        w.SetPose(mover, {{-10 + step * 0.05f, 2}, 0});
        if (step == 60) w.SetType(bodies[12], BodyType::Kinematic);
        if (step == 90) w.SetType(bodies[12], BodyType::Dynamic);
        if (step == 120) w.DestroyBody(bodies[20]);
        if (step % 30 == 0) w.AddImpulse(bodies[3], {0, 3});
        w.Step(kDt);
        PhysicsEvents events = w.PullEvents();
        // Mixed in the order delivered, so the same events in another order also change the hash.
        for (const auto& e : events.collisionEnters) {
            mix(e.shapeA.index);
            mix(e.shapeB.index);
            mix(FloatBits(e.impulse.x));
            mix(FloatBits(e.impulse.y));
        }
        for (const auto& e : events.triggerEnters) mix(e.otherShape.index);
        for (BodyId b : bodies) {
            // bodies[20] is destroyed at step 120 but stays in the list; from then on its handle
            // gives nullopt and is skipped.
            if (auto pose = w.GetPose(b)) {
                mix(FloatBits(pose->position.x));
                mix(FloatBits(pose->position.y));
                mix(FloatBits(pose->angle));
            }
        }
    }
    return hash;
}

TEST(PhysicsWorldDeterminism, SameOperationsGiveBitIdenticalPoses) {
    // Floats are hashed by their bits, so a difference in the last place of a single pose, at any
    // of the 240 steps, is enough to fail the comparison.
    uint64_t first = RunScript(3.0f);
    EXPECT_EQ(RunScript(3.0f), first);
    // And the hash does see the simulation: a slightly different push gives another one.
    EXPECT_NE(RunScript(3.001f), first);
}

}  // namespace
}  // namespace snoot::internal
