// How a frame of any shape shows the UI reference screen (1080x1920 portrait): the reference is scaled to fit
// whole and centred, and the longer way the frame shows more round it — a landscape frame fits the
// reference's height and shows more to the left and right, an ultra-tall one fits its width and shows more
// above and below. The world's camera and the UI share this fit, so the playfield is scaled to the height on
// a landscape screen and the UI's reference pixels keep their size in frame pixels at a given height.
#pragma once

#include <snoot/math.h>

namespace snoot {

struct ScreenFit {
    int width = 1080;  // frame pixels
    int height = 1920;

    // Frame pixels per reference pixel.
    float Scale() const;
    // Reference (origin bottom-left of the reference screen, y up) → frame pixels (top-left, y down).
    Vec2 ToFrame(Vec2 reference) const;
    Vec2 ToReference(Vec2 frame) const;
    // The part of reference space the frame shows: the reference screen itself and what lies round it
    // (a landscape frame's left edge is at a negative x).
    Vec2 Min() const;
    Vec2 Max() const;
    Vec2 Size() const { return Max() - Min(); }
    // How much larger than the reference screen the shown area is, in reference pixels (0, 0 for a frame of
    // the reference's ratio).
    Vec2 Extra() const;
};

// The fit of the frame the running engine draws (the reference screen itself when nothing draws).
ScreenFit CurrentScreen();

}  // namespace snoot
