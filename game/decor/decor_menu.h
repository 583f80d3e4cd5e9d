// DecorMenu: the decor menu of one group. OpenMenu(group) shows the menu, hides the group buttons, destroys
// the previous cells and, after 0.1 seconds, makes one cell per item of the group, one every spawnInterval
// seconds (each pops up as it appears). While an opening is still making its cells, further openings are
// ignored. CloseClick (DecorCloseButton) hides the menu and shows the group buttons; the cells stay until the
// next opening destroys them.
//
// Closing the menu (or hiding it any other way) while its cells are still appearing stops the cell creation
// with it; the menu then accepts the next OpenMenu again, which rebuilds the cells of the group it is given.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/template.h>
#include <snoot/timers.h>
#include <snoot/ui.h>

#include "game/decor/decor_group_so.h"

namespace Decor {

class DecorMenu final : public snoot::Component {
    SNOOT_COMPONENT("Decor.DecorMenu")
  public:
    // The delay between an opening and its cell creation.
    static constexpr float kStartDelaySeconds = 0.1f;

    const snoot::Template* cellTemplate = nullptr;
    snoot::Ref<snoot::GameObject> parent;
    snoot::Ref<snoot::GameObject> buttons;
    float spawnInterval = 0.1f;
    snoot::Ref<snoot::UiButton> closeButton;

    void OpenMenu(const DecorGroupSo* decorGroupSo);
    void CloseClick();

    bool CanOpen() const { return _canOpen; }
    const DecorGroupSo* OpenGroup() const { return _decorGroupSo; }
    const std::vector<snoot::Ref<snoot::GameObject>>& Cells() const { return _decorCells; }

    static void Describe(snoot::Fields<DecorMenu>& f);

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
    void StartCellCreation();
    void CellTick();

    std::vector<snoot::Ref<snoot::GameObject>> _decorCells;
    const DecorGroupSo* _decorGroupSo = nullptr;
    snoot::TimerHandle _startTimer;
    snoot::TimerHandle _dispose;
    size_t _counter = 0;
    bool _canOpen = true;
};

}  // namespace Decor
