// UI widgets in screen space. Objects under a Canvas are UI: an object's world position is its screen pixel
// position in the 1080x1920 reference (origin bottom-left, y up). Widgets draw in tree order (later siblings
// on top); a click goes to the top-most active, interactable button under the pointer.
#pragma once

#include <string>
#include <vector>

#include <snoot/component.h>
#include <snoot/draw_list.h>
#include <snoot/event.h>
#include <snoot/math.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>
#include <snoot/translation.h>

namespace snoot {

// The root of a UI tree; canvases draw over the world in rising sortingOrder. Each frame, before the layouts
// under it, it places its rects for the screen's shape (UiRect's anchor and stretch).
class Canvas final : public Component {
    SNOOT_COMPONENT("Engine.Canvas")
  public:
    int sortingOrder = 0;
    static void Describe(Fields<Canvas>& f);

    // Places every rect under this canvas for a screen showing `screenGrowth` reference pixels more than the
    // reference screen (the canvas does this each frame for the current screen; tests call it directly).
    void PlaceForScreen(Vec2 screenGrowth);

  protected:
    void LateUpdate() override;

  private:
    static void PlaceTree(Transform& t, Vec2 growth, Vec2 pivot);
};

// A rectangle: its object's position is the pivot point; size in reference pixels (times the object's scale).
class UiRect final : public Component {
    SNOOT_COMPONENT("Engine.UiRect")
  public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // How the rect follows a screen of another shape than the reference. Rects are laid out for the
    // 1080x1920 reference; a screen of another shape shows more round it (see snoot/screen_fit.h), and a
    // rect whose parent rect grows (the screen itself for a rect under no other) follows the point of that
    // parent it is anchored to: 0 = its left (bottom) edge, 0.5 = its centre, 1 = its right (top) edge. A
    // button anchored at (1, 1) stays in the screen's top-right corner. `stretch` is the share of the
    // parent's growth the rect grows by itself, each way (1, 1: a backdrop that always covers its parent).
    Vec2 anchor{0.5f, 0.5f};
    Vec2 stretch{0, 0};

    // Screen rectangle in reference pixels: (left, bottom, width, height).
    Vec2 Min() const;
    Vec2 Max() const;
    bool Contains(Vec2 screenPoint) const;
    // How much the rect has grown past its authored size with the screen's shape (0, 0 on the reference).
    Vec2 Growth() const { return _stretched ? size - _authoredSize : Vec2{}; }
    static void Describe(Fields<UiRect>& f);

  private:
    friend class Canvas;
    // Moves (and stretches) the rect for a parent grown by `growth` about its pivot `parentPivot`. Only the
    // change since the last placing is applied, so code that moves the rect meanwhile keeps its move.
    void FollowParent(Vec2 growth, Vec2 parentPivot);

    Vec2 _placedShift{};
    Vec2 _authoredSize{};
    bool _stretched = false;  // the authored size is known and the stretch has been applied
};

class UiImage final : public Component {
    SNOOT_COMPONENT("Engine.UiImage")
  public:
    AssetRef<Picture> sprite;  // none: a plain rectangle of `color`
    Color color = Color::White();
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = true;
    bool raycastTarget = true;  // takes pointer presses (a panel blocks the buttons under it)
    // Picture units at each edge that keep the picture's own proportions (x: the left and right bands, y:
    // the top and bottom ones) while the middle stretches to fill the rect: a framed panel widened for a
    // wide screen keeps its round corners and its rim. (0, 0): the picture is scaled whole.
    Vec2 slice{0, 0};
    bool IsSliced() const { return slice.x > 0 || slice.y > 0; }
    static void Describe(Fields<UiImage>& f);
};

class UiButton final : public Component {
    SNOOT_COMPONENT("Engine.UiButton")
  public:
    Event<> onClick;
    bool interactable = true;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};
    bool back = false;  // a panel's close button: Escape and a gamepad's B press it while it can be reached
    bool focusFirst =
        false;  // where the keyboard focus starts on its screen (else the first in reading order)

    // A press and release on the button, as the pointer would make it; ignored when not interactable or not
    // active. Returns whether it was taken.
    bool Click();
    bool IsPressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }
    // Holds the keyboard and gamepad focus and shows it: a ring is drawn round it.
    bool ShowsFocus() const { return _showsFocus; }
    void SetShowsFocus(bool shows) { _showsFocus = shows; }
    static void Describe(Fields<UiButton>& f);

  private:
    bool _pressed = false;
    bool _showsFocus = false;
};

// A label. `text` is a source text (English, as the scene or the code writes it), shown in the engine's
// language: looked up in its catalogue when drawn, so a change of language shows at once. Texts without a
// letter (digits, "+25", "%") are shown as they are. A label draws its text at fontSize times the player's
// text scale; where that leaves its box (the UiRect on the same object, less a rim where the text stands on
// its own plate) it wraps at spaces, and shrinks as far as it must, but not below 60 % of fontSize
// (check-layout names what still does not fit).
class UiText final : public Component {
    SNOOT_COMPONENT("Engine.UiText")
  public:
    std::string text;
    bool translate = true;  // false: shown exactly as written (a name, a number the code sets)
    float fontSize = 48;    // reference pixels
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool bold = true;
    Color outline{0, 0, 0, 0};  // a dark rim makes text readable over art; alpha 0 = none

    // A source text, translated when shown.
    void SetText(std::string source);
    // A source text with placeholders: "Level {0}" and {"3"}; the translation's placeholders are filled.
    void SetText(std::string source, std::vector<std::string> args);
    // A text with a plural, the form for n by the language's rule; `args` default to {n}.
    void SetPluralText(PluralText forms, long n, std::vector<std::string> args = {});
    // Shown exactly as given: no lookup (numbers, and text the code put together in the shown language).
    void SetShownText(std::string shown);

    // The text as the player sees it now, in the engine's language (before wrapping).
    std::string Shown() const;
    // What is drawn: the shown text with the line breaks that make it fit its box, and its font size in
    // reference pixels (fontSize times the text scale, less where the box is too small).
    struct Fit {
        std::string text;
        float fontSize = 0;
        bool fits = true;  // false: even at the smallest size it leaves its box
    };
    Fit Fitted() const;
    // The block the shown text takes unwrapped at fontSize times the text scale, in reference pixels (as
    // wide as its widest line): what a layout that sizes itself to its text needs.
    Vec2 MeasuredSize() const;
    static void Describe(Fields<UiText>& f);

    // The smallest a tight box may make a text, as a share of its fontSize.
    static constexpr float kSmallestFit = 0.6f;
    // On its own plate (a UiImage on the same object) a text stays this share of the box's height clear of
    // the plate's left and right rims (at most a tenth of its width).
    static constexpr float kRimShare = 0.15f;

  private:
    std::vector<std::string> _args;
    PluralText _plural{nullptr, nullptr};
    long _count = 0;
    bool _verbatim = false;
    // What the last measurements were made of.
    mutable std::string _measuredText;
    mutable float _measuredFontSize = -1;
    mutable bool _measuredBold = false;
    mutable Vec2 _measured{};
    mutable std::string _fitKey;
    mutable Fit _fit;
};

// A horizontal slider over 0..1: its UiRect is the track. A pointer pressed on it (or on its children) and
// dragged sets the value from where the pointer is across the track, every frame it moves, so what the value
// changes is heard and seen while the drag goes on. It shows the value itself: `fill` (an image whose
// fillAmount it sets) and `knob` (an object it moves along the track's middle line), both optional. The
// object needs an image that takes rays (or a child with one) for the pointer to reach it.
class UiSlider final : public Component {
    SNOOT_COMPONENT("Engine.UiSlider")
  public:
    float value = 1;    // 0..1
    float step = 0.1f;  // one Nudge
    bool interactable = true;
    Ref<UiImage> fill;
    Ref<GameObject> knob;
    // Raised with the new value whenever it changes (by the pointer, SetValue or Nudge); not for a set that
    // leaves it as it was.
    Event<float> onValueChanged;

    // Clamped to 0..1 (NaN counts as 0); shows it, and tells the listeners when it changed.
    void SetValue(float v);
    // Moves by `steps` steps, rounded to the step grid (so 0.97 and one step up is 1, not 1.07).
    void Nudge(int steps);
    // The value a pointer at that screen point gives: its place across the track, 0 at the left edge.
    float ValueAt(Vec2 screenPoint) const;
    bool IsDragged() const { return _dragged; }
    void SetDragged(bool dragged) { _dragged = dragged; }
    static void Describe(Fields<UiSlider>& f);

  protected:
    void Start() override { Show(); }

  private:
    void Show();
    bool _dragged = false;
};

// Lays out the active children's rects in a grid, row by row from the top left.
class GridLayout final : public Component {
    SNOOT_COMPONENT("Engine.GridLayout")
  public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{20, 20};
    int columns = 3;
    // As many columns as the rect's width holds (never fewer than `columns`), the rows filled evenly and the
    // grid centred in the rect: a list that grows with a wider screen shows more of itself a row.
    bool fitColumns = false;
    // The columns the grid lays out now.
    int ColumnsInUse() const;
    static void Describe(Fields<GridLayout>& f);

  protected:
    void LateUpdate() override;
};

// Lays out the active children top to bottom.
class VerticalLayout final : public Component {
    SNOOT_COMPONENT("Engine.VerticalLayout")
  public:
    float spacing = 20;
    float padding = 0;
    static void Describe(Fields<VerticalLayout>& f);

  protected:
    void LateUpdate() override;
};

// Lays out the active children left to right, each as wide as its text (when it has one) or its rect, and
// sizes its own rect around them: padding at both ends, never narrower than minWidth. The row stays centred
// on this object's position, so a box with an icon and a count grows both ways as the digits come.
class HorizontalFitLayout final : public Component {
    SNOOT_COMPONENT("Engine.HorizontalFitLayout")
  public:
    float spacing = 12;
    float padding = 30;
    float minWidth = 0;
    static void Describe(Fields<HorizontalFitLayout>& f);

  protected:
    void LateUpdate() override;
};

// Clips its children to its rect and scrolls them vertically with the pointer drag or the wheel.
class ScrollArea final : public Component {
    SNOOT_COMPONENT("Engine.ScrollArea")
  public:
    Ref<GameObject> content;  // the object that moves
    float scroll = 0;         // pixels the content is moved up
    float ContentHeight() const;
    void ScrollBy(float pixels);
    static void Describe(Fields<ScrollArea>& f);
};

}  // namespace snoot
