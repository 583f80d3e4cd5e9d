/*
 * Fills the menu with cells one timer tick at a time. OpenMenu clears the old cells and starts a
 * delay, StartCellCreation follows it with a repeating timer, and CellTick takes one item per tick
 * until the group runs out. _canOpen is false for that whole stretch, and each way out of it (the
 * last tick, a hidden parent or OnDisable) must set it back to true.
 */
#include "game/decor/decor_menu.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/log.h>

#include "game/core/duration.h"
#include "game/decor/decor_cell.h"
#include "game/level/global_sound_manager.h"

namespace Decor {

using Core::Extensions::sec;

void DecorMenu::Awake() {
    if (closeButton)
        _links.push_back(closeButton->onClick.Subscribe(snoot::Bind<&DecorMenu::CloseClick>(this)));
}

void DecorMenu::OpenMenu(const DecorGroupSo* decorGroupSo) {
    if (!_canOpen) return;
    _canOpen = false;
    _decorGroupSo = decorGroupSo;
    GetGameObject().SetActive(true);
    if (buttons) buttons->SetActive(false);
    for (auto& cell : _decorCells)
        if (cell) snoot::Destroy(cell.Get());
    _decorCells.clear();
    if (!GetGameObject().ActiveInHierarchy()) {
        // Under a hidden panel no timer of the menu can run: nothing would ever be made.
        _canOpen = true;
        return;
    }
    _startTimer = GetEngine().GetTimers().After(
        sec(kStartDelaySeconds), [this] { StartCellCreation(); }, &GetGameObject());
}

void DecorMenu::StartCellCreation() {
    _counter = 0;
    _dispose = GetEngine().GetTimers().Every(
        sec(spawnInterval), [this] { CellTick(); }, &GetGameObject());
}

// _counter is the next index: for three items, ticks one to three take 0, 1 and 2, and the fourth
// finds 3 >= 3, stops the timer and lets the menu open again.
void DecorMenu::CellTick() {
    size_t count = _decorGroupSo ? _decorGroupSo->SoGroup.size() : 0;
    if (!_decorGroupSo || _counter >= count) {  // also when the group went or shrank meanwhile
        _dispose.Dispose();
        _canOpen = true;
        return;
    }
    // The index moves on before the checks, so an empty entry costs one tick and the rest of the
    // group still appears.
    const auto& so = _decorGroupSo->SoGroup[_counter++];
    if (!cellTemplate || !parent || !so) return;
    snoot::GameObject* cell = GetEngine().GetScene().Instantiate(*cellTemplate, &parent->GetTransform());
    if (!cell) return;
    _decorCells.emplace_back(cell);
    if (auto* decorCell = cell->GetComponent<DecorCell>())
        decorCell->Initialize(*_decorGroupSo, *so);
    else
        snoot::LogError("The decor cell template carries no Decor.DecorCell", this);
}

void DecorMenu::CloseClick() {
    Level::PlayClick();
    // Hiding the object is what cancels a running creation, through OnDisable.
    GetGameObject().SetActive(false);
    if (buttons) buttons->SetActive(true);
}

void DecorMenu::OnDisable() {
    // The cell timers stop with the menu; an opening cut short this way must not leave the menu unopenable.
    if (_canOpen) return;
    _startTimer.Dispose();
    _dispose.Dispose();
    _canOpen = true;
}

void DecorMenu::Describe(snoot::Fields<DecorMenu>& f) {
    f.Field("cellTemplate", &DecorMenu::cellTemplate, snoot::Required)
        .Field("parent", &DecorMenu::parent, snoot::Required)
        .Field("buttons", &DecorMenu::buttons)
        .Field("spawnInterval", &DecorMenu::spawnInterval)
        .Field("closeButton", &DecorMenu::closeButton);
}

}  // namespace Decor
