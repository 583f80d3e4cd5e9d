// The levels menu: one numbered cell per level template — levels before the saved current level are open, the
// current one is marked, later ones are locked (not clickable). A cell replays its level through
// LevelsController::LoadCustomLevel. The cells are made once, the first time the menu is shown, and redrawn
// from the saved progress every later time it becomes active. When the holder lies in a scroll area, every
// showing scrolls the current level's row into view.
#pragma once

#include <cstdint>
#include <vector>

#include <snoot/connection.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>
#include <snoot/template.h>
#include <snoot/ui.h>

namespace Level {

class LevelsController;
class SavesController;

enum class CellStates : int32_t { On = 0, Off = 1, Current = 2 };

class LevelCellController final : public snoot::Component {
    SNOOT_COMPONENT("Level.LevelCellController")
  public:
    snoot::Ref<snoot::UiButton> button;
    snoot::Ref<snoot::UiImage> image;
    snoot::Ref<snoot::UiText> numberText;
    snoot::AssetRef<snoot::Picture> onSprite;
    snoot::AssetRef<snoot::Picture> offSprite;
    snoot::AssetRef<snoot::Picture> currentSprite;

    void UpdateCellState(CellStates state, int32_t number);
    void SetLevel();
    int32_t Number() const { return _number; }

    static void Describe(snoot::Fields<LevelCellController>& f);

  protected:
    void Start() override;

  private:
    int32_t _number = 0;
    snoot::ScopedConnection _click;  // ended with the cell
};

class LevelsMenu final : public snoot::Component {
    SNOOT_COMPONENT("Level.LevelsMenu")
  public:
    const snoot::Template* cellPrefab = nullptr;
    snoot::Ref<snoot::UiRect> holder;
    float cellSizeY = 240;
    float cellInRad = 3;
    snoot::Ref<snoot::UiButton> closeButton;

    void CloseClick();
    const std::vector<snoot::Ref<LevelCellController>>& Cells() const { return _cellControllers; }

    static void Describe(snoot::Fields<LevelsMenu>& f);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    snoot::ScopedConnection _click;  // ended with the menu
    void UpdateCells();
    void RevealCurrent();
    int CellsInRow() const;
    void SizeHolder();

    std::vector<snoot::Ref<LevelCellController>> _cellControllers;
    bool _firstIteration = true;
    int _revealFrames = 0;
    int _sizedForRow = 0;  // the cells a row the holder's height was last worked out for
    snoot::Ref<LevelsController> _levelsController;
    snoot::Ref<SavesController> _savesController;
};

// PlayButton: the main menu's play button label; whenever it becomes active it shows the number of the level
// that Play starts (saved current level + 1). The number sits on a coin: a number wider than the coin's face
// (half the label's box) is drawn smaller, down from the size the content gives it.
class PlayButton final : public snoot::Component {
    SNOOT_COMPONENT("Level.PlayButton")
  public:
    static constexpr float kFaceShare = 0.5f;
    snoot::Ref<snoot::UiText> text;

    static void Describe(snoot::Fields<PlayButton>& f) {
        f.Field("text", &PlayButton::text, snoot::Required);
    }

  protected:
    void OnEnable() override;

  private:
    float _designedFontSize = -1;
    float _appliedFontSize = -1;
};

}  // namespace Level

SNOOT_ENUM(Level::CellStates, {"On", Level::CellStates::On}, {"Off", Level::CellStates::Off},
           {"Current", Level::CellStates::Current});
