// LineRenderDrawer: the nose's trail store and its drawing. NoseMove offers it a point every physics step; it
// keeps one in every addToMassiveInterval + 1 (start poses always) and appends each kept point to the line.
//
// The trail list lives as long as the component and is never replaced, only emptied, so GetPoints() hands out
// the live list and the return walk shortens that same list. Every operation is O(1) amortised except
// ReturnAllPoints (O(n), once per walk): the line grows by one point per kept point and is never rebuilt.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/reflect.h>
#include <snoot/render.h>

#include "game/nose/nose_info.h"

namespace Level {

class LineRenderDrawer final : public snoot::Component {
    SNOOT_COMPONENT("Level.LineRenderDrawer")
  public:
    snoot::Ref<snoot::LineRenderer> lineRenderer;
    int addToMassiveInterval = 0;  // offered points skipped between two kept ones

    // Offers a point; a start pose is always kept and restarts the skip count.
    void SetLinePoint(snoot::Vec3 point, snoot::Quat rotation, bool itsStartPos);
    // The live trail, oldest first.
    std::vector<NoseInfo>& GetPoints() { return _noseInfos; }
    // Drops the newest point and shortens the line to what is left.
    void ReturnLinePoint();
    // Empties the trail and the line.
    void ReturnAllPoints();

    int CurrentAdd() const { return _currentAdd; }

    static void Describe(snoot::Fields<LineRenderDrawer>& f);

  private:
    void SetLineCount(int count);

    std::vector<NoseInfo> _noseInfos;
    int _currentAdd = 0;
};

}  // namespace Level
