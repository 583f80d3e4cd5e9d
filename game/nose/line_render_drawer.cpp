#include "game/nose/line_render_drawer.h"

namespace Level {

void LineRenderDrawer::SetLinePoint(snoot::Vec3 point, snoot::Quat rotation, bool itsStartPos) {
    // Equality, not >=: a counter already past the interval (lowered at run time) waits for the next start
    // pose.
    if (_currentAdd == addToMassiveInterval || itsStartPos) {
        _currentAdd = 0;
        _noseInfos.emplace_back(point, rotation);
        if (snoot::LineRenderer* line = lineRenderer.Get()) {
            int k = line->PositionCount();
            line->SetPositionCount(k + 1);  // grows by one: amortised O(1), the earlier points stay
            line->SetPosition(k, _noseInfos.back().NosePos);
        }
        return;
    }
    ++_currentAdd;
}

void LineRenderDrawer::ReturnLinePoint() {
    if (!_noseInfos.empty()) _noseInfos.pop_back();
    SetLineCount(static_cast<int>(_noseInfos.size()));
}

void LineRenderDrawer::ReturnAllPoints() {
    _noseInfos.clear();
    SetLineCount(0);
}

void LineRenderDrawer::SetLineCount(int count) {
    if (snoot::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(count);
}

void LineRenderDrawer::Describe(snoot::Fields<LineRenderDrawer>& f) {
    f.Field("lineRenderer", &LineRenderDrawer::lineRenderer, snoot::Required)
        .Field("addToMassiveInterval", &LineRenderDrawer::addToMassiveInterval);
}

}  // namespace Level
