/*
 * Checks two parts of 2D drawing without a window: the transform from picture units to screen
 * pixels, and the list that records what a frame draws. Each command in the list carries a kind, a
 * sort key, a clip id and an index, and the index leads to the full item through calls such as
 * TextAt. Adding keeps commands in call order whatever their sort keys are. Clear begins a new
 * frame and makes earlier clip ids invalid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <snoot/draw_list.h>

using namespace snoot;

namespace {

TextItem Text(const char* text, bool bold = false) {
    TextItem t;
    t.text = text;
    t.bold = bold;
    return t;
}

// Allows a small difference because sines and cosines in floating point are not exact, so a
// quarter turn does not give a perfect zero.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

struct PlacementCase {
    const char* name;
    float rotation;
    Vec2 scale;
    bool flipX, flipY;
    Vec2 picturePoint;  // picture units, pivot at (2, 1)
    Vec2 expected;      // screen pixels, pivot placed at (100, 50)
};

TEST(Affine2, PlacementPutsThePivotOnThePositionAndTurnsCounterClockwiseOnScreen) {
    // Traced for "flip then turn": (3, 1) lies (1, 0) from the pivot, scaling gives (10, 0) and
    // the flip (-10, 0). On a screen with y down, a counter-clockwise quarter turn sends left to
    // down, giving (0, 10), and adding the position gives (100, 60).
    const PlacementCase cases[] = {
        {"pivot", 0, {10, 10}, false, false, {2, 1}, {100, 50}},
        {"right of pivot", 0, {10, 10}, false, false, {3, 1}, {110, 50}},
        {"below pivot (y down)", 0, {10, 10}, false, false, {2, 2}, {100, 60}},
        {"non-uniform scale", 0, {10, 20}, false, false, {3, 2}, {110, 70}},
        {"quarter turn: right goes up", 90, {10, 10}, false, false, {3, 1}, {100, 40}},
        {"quarter turn: below goes right", 90, {10, 10}, false, false, {2, 2}, {110, 50}},
        {"half turn", 180, {10, 10}, false, false, {3, 1}, {90, 50}},
        {"clockwise quarter", -90, {10, 10}, false, false, {3, 1}, {100, 60}},
        {"flip x mirrors about the pivot", 0, {10, 10}, true, false, {3, 1}, {90, 50}},
        {"flip y mirrors about the pivot", 0, {10, 10}, false, true, {2, 2}, {100, 40}},
        {"flip then turn", 90, {10, 10}, true, false, {3, 1}, {100, 60}},
    };
    for (const PlacementCase& c : cases) {
        Affine2 m = Affine2::Placement({100, 50}, c.rotation, c.scale, {2, 1}, c.flipX, c.flipY);
        ExpectNear(m.Apply(c.picturePoint), c.expected, c.name);
    }
}

TEST(Affine2, CompositionAppliesTheRightOperandFirst) {
    Affine2 move = Affine2::Translation({5, 0});
    Affine2 grow = Affine2::Scale({2, 2});
    // Scaling first takes (1, 1) to (2, 2) and moving by 5 gives (7, 2). In the other order it
    // moves to (6, 1) and then doubles to (12, 2).
    ExpectNear((move * grow).Apply({1, 1}), {7, 2}, "scale then move");
    ExpectNear((grow * move).Apply({1, 1}), {12, 2}, "move then scale");
    // One flip mirrors the picture and makes the determinant negative; a second flip cancels it.
    // Rotation leaves the sign alone, so the 30 degrees do not matter.
    EXPECT_LT(Affine2::Placement({}, 30, {1, 1}, {}, true).Determinant(), 0);
    EXPECT_GT(Affine2::Placement({}, 30, {1, 1}, {}, true, true).Determinant(), 0);
}

TEST(DrawList, KeepsItemsAndTheirKeysInAddOrder) {
    DrawList list;
    std::vector<Vec2> points = {{0, 0}, {10, 0}, {10, 10}};
    DrawList::ClipId clip = list.AddClip({1, 2, 3, 4});
    list.AddRect({0, 0, 5, 5}, Color::White(), 2.0f);
    list.AddPolyline(points, 4, Color::Black(), 1.0f, clip);
    list.AddCircle({3, 3}, 2, Color::White(), NAN);
    list.AddText(Text("hi"), -1.0f);
    list.AddPicture({}, 0.5f, 7);  // no such clip: drawn unclipped
    ASSERT_EQ(list.Size(), 5u);
    const auto& cmds = list.Commands();
    EXPECT_EQ(cmds[0].kind, DrawList::Kind::Rect);
    EXPECT_EQ(cmds[1].kind, DrawList::Kind::Polyline);
    EXPECT_EQ(cmds[1].clip, clip);
    EXPECT_EQ(cmds[2].sortKey, 0.0f);  // NaN would break sorting
    EXPECT_EQ(cmds[3].sortKey, -1.0f);
    EXPECT_EQ(cmds[4].clip, DrawList::kNoClip);
    // The points are fetched through the index in the command, which need not equal the command's
    // own place in the list.
    auto stored = list.PointsOf(list.PolylineAt(cmds[1].index));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2], Vec2(10, 10));
    EXPECT_EQ(list.TextAt(cmds[3].index).text, "hi");
}

TEST(DrawList, ClearStartsAnEmptyFrameAndReusesTextSlots) {
    DrawList list;
    list.AddText(Text("a long first text"), 0);
    list.AddText(Text("second"), 0);
    list.AddClip({0, 0, 1, 1});
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(list.Clips().empty());
    // Shorter than the first text and with bold switched on, so anything left over from the item
    // that used the slot before would show in the checks below.
    list.AddText(Text("b", true), 0);
    ASSERT_EQ(list.Size(), 1u);
    const TextItem& t = list.TextAt(list.Commands()[0].index);
    EXPECT_EQ(t.text, "b");
    EXPECT_TRUE(t.bold);
    // A clip id from before Clear no longer exists.
    list.AddRect({}, Color::White(), 0, 0);
    EXPECT_EQ(list.Commands()[1].clip, DrawList::kNoClip);
}

}  // namespace
