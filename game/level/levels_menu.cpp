/*
 * Builds the grid of level cells, keeps it in step with the saved progress, and fits the play
 * button's number to its box. LevelsMenu::Start creates the cells from the level list; after that
 * each enable refreshes them through UpdateCells, which also sizes the scrolled content and has
 * LateUpdate bring the current cell into view. A clicked cell hands its index to LevelsController
 * as a custom level, while CurrentLevel in SavesController decides which cells can be clicked.
 */
#include "game/level/levels_menu.h"

#include <algorithm>
#include <string>

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/log.h>
#include <snoot/scene.h>

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/level/levels_controller.h"
#include "game/save/saves_controller.h"

namespace Level {

void LevelCellController::Describe(snoot::Fields<LevelCellController>& f) {
    f.Field("button", &LevelCellController::button, snoot::Required)
        .Field("image", &LevelCellController::image, snoot::Required)
        .Field("numberText", &LevelCellController::numberText, snoot::Required)
        .Field("onSprite", &LevelCellController::onSprite)
        .Field("offSprite", &LevelCellController::offSprite)
        .Field("currentSprite", &LevelCellController::currentSprite);
}

void LevelCellController::Start() {
    _click = BindClick(button, snoot::Bind<&LevelCellController::SetLevel>(this));
}

// Stores the zero-based index that SetLevel later plays; only the label adds one, so index 0 reads
// "1". A state outside the three cases returns before the label is written.
void LevelCellController::UpdateCellState(CellStates state, int32_t number) {
    _number = number;
    switch (state) {
        case CellStates::Current:
            button->interactable = true;
            image->sprite = currentSprite;
            break;
        case CellStates::Off:
            button->interactable = false;
            image->sprite = offSprite;
            break;
        case CellStates::On:
            button->interactable = true;
            image->sprite = onSprite;
            break;
        default:
            return;
    }
    numberText->SetShownText(std::to_string(number + 1));
}

void LevelCellController::SetLevel() {
    LevelsController::Instance()->LoadCustomLevel(_number);
    GlobalSoundManager::Instance()->PlayClickSound();
}

void LevelsMenu::Describe(snoot::Fields<LevelsMenu>& f) {
    f.Field("cellPrefab", &LevelsMenu::cellPrefab, snoot::Required)
        .Field("holder", &LevelsMenu::holder, snoot::Required)
        .Field("cellSizeY", &LevelsMenu::cellSizeY)
        .Field("cellInRad", &LevelsMenu::cellInRad)
        .Field("closeButton", &LevelsMenu::closeButton);
}

void LevelsMenu::Awake() {
    _click = BindClick(closeButton, snoot::Bind<&LevelsMenu::CloseClick>(this));
}

void LevelsMenu::Start() {
    _levelsController = LevelsController::Instance();
    _savesController = SavesController::Instance();
    size_t count = _levelsController->Levels().size();
    for (size_t i = 0; i < count; ++i) {
        snoot::GameObject* cell = GetEngine().GetScene().Instantiate(*cellPrefab, &holder->GetTransform());
        auto* controller = cell ? cell->GetComponent<LevelCellController>() : nullptr;
        if (!controller) {
            snoot::LogError("LevelsMenu: the cell template has no Level.LevelCellController", this);
            continue;
        }
        _cellControllers.emplace_back(controller);
    }
    // Cleared only once both controllers and the cells are set up: until then OnEnable and
    // LateUpdate must not use them.
    _firstIteration = false;
    UpdateCells();
}

void LevelsMenu::OnEnable() {
    if (!_firstIteration) UpdateCells();
}

// Cells below CurrentLevel are On, the one at it is Current, those above are Off. With
// CurrentLevel 3, cells 0 to 2 can be replayed and cells from 4 on cannot be clicked; once it
// reaches the list's length no cell is Current.
void LevelsMenu::UpdateCells() {
    int32_t current = _savesController->CurrentLevel;
    for (size_t i = 0; i < _cellControllers.size(); ++i) {
        auto index = static_cast<int32_t>(i);
        CellStates state = index < current    ? CellStates::On
                           : index == current ? CellStates::Current
                                              : CellStates::Off;
        if (_cellControllers[i]) _cellControllers[i]->UpdateCellState(state, index);
    }
    SizeHolder();
    _revealFrames = 2;  // the grid places new cells in its own late update; the list's length counts then
}

int LevelsMenu::CellsInRow() const {
    // A grid widened by a wider screen holds more cells a row than the scene's count.
    auto* grid = holder ? holder->GetGameObject().GetComponent<snoot::GridLayout>() : nullptr;
    const int fitted = grid ? grid->ColumnsInUse() : 0;
    // Without a grid, fitted is 0 and the scene's count stands.
    return std::max(static_cast<int>(cellInRad), fitted);
}

void LevelsMenu::SizeHolder() {
    // Rows are not rounded up: the grid lays the cells out, the height only sizes the scrolled content.
    _sizedForRow = CellsInRow();
    // Ten cells with cellInRad 4 and cellSizeY 100 give a height of 250; if the grid fits 5 a row,
    // 200.
    const float perRow = std::max(cellInRad, static_cast<float>(_sizedForRow));
    if (cellInRad > 0) holder->size.y = static_cast<float>(_cellControllers.size()) / perRow * cellSizeY;
}

void LevelsMenu::LateUpdate() {
    if (!_firstIteration && CellsInRow() != _sizedForRow) {
        SizeHolder();  // the screen changed shape while the menu was shown
        // The max keeps a longer wait left by UpdateCells, so a resize does not shorten it.
        _revealFrames = std::max(_revealFrames, 1);
    }
    if (_revealFrames <= 0) return;
    --_revealFrames;
    RevealCurrent();
}

// Scrolls no further than needed to show the whole current cell. With a pitch of 110, cells 100
// high, 4 columns and a view 300 high, cell 12 is in row 3, from 330 to 430: scroll 0 becomes 130,
// scroll 400 becomes 330, and scroll 200 stays.
void LevelsMenu::RevealCurrent() {
    auto* area = holder->GetGameObject().GetComponentInParent<snoot::ScrollArea>();
    auto* grid = holder->GetGameObject().GetComponent<snoot::GridLayout>();
    auto* view = area ? area->GetGameObject().GetComponent<snoot::UiRect>() : nullptr;
    if (!area || !grid || !view || _cellControllers.empty()) return;
    // CurrentLevel equals the list's length once the last level is won; the clamp then reveals the
    // last cell.
    int32_t current = std::clamp<int32_t>(_savesController->CurrentLevel, 0,
                                          static_cast<int32_t>(_cellControllers.size()) - 1);
    float pitch = grid->cellSize.y + grid->spacing.y;
    int32_t row = current / std::max(1, grid->ColumnsInUse());  // the current cell's row, counted from 0
    float top = static_cast<float>(row) * pitch;
    float bottom = top + grid->cellSize.y;
    float visible = view->Max().y - view->Min().y;
    float target = area->scroll;
    if (top < target) target = top;
    if (bottom > target + visible) target = bottom - visible;
    area->ScrollBy(target - area->scroll);
}

void LevelsMenu::CloseClick() {
    PlayClick();
    GetGameObject().SetActive(false);
}

void PlayButton::OnEnable() {
    text->SetShownText(std::to_string(SavesController::Instance()->CurrentLevel + 1));
    // A size that is not the one set here last time is the content's (or was changed since): start from it.
    if (_designedFontSize < 0 || text->fontSize != _appliedFontSize) _designedFontSize = text->fontSize;
    // Starting again from the designed size lets a shorter number grow back after a longer one was
    // shrunk.
    text->fontSize = _designedFontSize;
    auto* box = text->GetGameObject().GetComponent<snoot::UiRect>();
    float room = box ? box->size.x * kFaceShare : 0;
    // Measured widths come in whole pixels, so a few narrowing steps may be needed.
    for (int step = 0; step < 4 && room > 0; ++step) {
        float width = text->MeasuredSize().x;
        if (width <= room) break;
        // A width of 120 in a room of 90 turns size 40 into 30. Text that already fits is not
        // enlarged.
        text->fontSize *= room / width;
    }
    _appliedFontSize = text->fontSize;
}

}  // namespace Level
