/*
 * Maps points between a reference area of fixed size with y pointing up and frame pixels with y
 * pointing down. One scale serves both axes and the two centres coincide, so a frame of another
 * shape shows extra room on two sides.
 */
#include <snoot/screen_fit.h>

#include <algorithm>

#include <snoot/engine.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

namespace snoot {

float ScreenFit::Scale() const {
    // Sizes below 1 count as 1, which keeps the scale above zero for the division in ToReference.
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Vec2 ScreenFit::ToFrame(Vec2 ref) const {
    const float k = Scale();
    return {static_cast<float>(width) * 0.5f + (ref.x - kReferenceWidth * 0.5f) * k,
            static_cast<float>(height) * 0.5f - (ref.y - kReferenceHeight * 0.5f) * k};
}

Vec2 ScreenFit::ToReference(Vec2 frame) const {
    const float k = Scale();
    return {kReferenceWidth * 0.5f + (frame.x - static_cast<float>(width) * 0.5f) / k,
            kReferenceHeight * 0.5f - (frame.y - static_cast<float>(height) * 0.5f) / k};
}

Vec2 ScreenFit::Min() const {
    // The y axis flips, so the lowest reference corner is the frame's bottom left.
    return ToReference({0, static_cast<float>(height)});
}

Vec2 ScreenFit::Max() const {
    return ToReference({static_cast<float>(width), 0});
}

Vec2 ScreenFit::Extra() const {
    const Vec2 s = Size();
    return {std::max(0.0f, s.x - kReferenceWidth), std::max(0.0f, s.y - kReferenceHeight)};
}

ScreenFit CurrentScreen() {
    if (RenderSystem* rs = RenderSystem::Current()) return {rs->FrameWidth(), rs->FrameHeight()};
    return {};
}

}  // namespace snoot
