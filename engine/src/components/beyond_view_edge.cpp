#include <snoot/beyond_view_edge.h>

#include <algorithm>

#include <snoot/render.h>
#include <snoot/screen_fit.h>

namespace snoot {

void BeyondViewEdge::Describe(Fields<BeyondViewEdge>& f) {
    f.Field("side", &BeyondViewEdge::side);
}

// Placed at once as well as every frame: whoever reads the marker in its first frame finds it in place.
void BeyondViewEdge::Awake() {
    Place();
}

void BeyondViewEdge::LateUpdate() {
    Place();
}

void BeyondViewEdge::Place() {
    const Camera* cam = Camera::Main();
    if (!cam) return;
    const ScreenFit screen = CurrentScreen();
    const Vec3 at = GetTransform().Position();
    const float ppu = cam->PixelsPerUnitAt(at.z - cam->GetTransform().Position().z);
    // How far the view reaches past the reference screen's edge on this side, in world units at the
    // object's depth.
    const float past = side >= 0 ? screen.Max().x - kReferenceWidth : -screen.Min().x;
    const float shift = (side >= 0 ? 1.0f : -1.0f) * std::max(0.0f, past) / ppu;
    if (shift == _placedShift) return;
    GetTransform().SetPosition({at.x + shift - _placedShift, at.y, at.z});
    _placedShift = shift;
}

}  // namespace snoot
