/*
 * Works out where UI elements sit, how large they are and what text they show. Canvas walks its
 * transform tree and lets each UiRect shift and stretch with the extra screen space, handing that
 * rect's own growth on to its children. Layout components place active children from rect bounds,
 * which are computed from transform, size and pivot on each call and never stored. Text is
 * translated when asked for, and its measurements and fits are cached against the inputs they were
 * made from.
 */
#include <snoot/ui.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/screen_fit.h>

#include "render/cairo_raster.h"

SNOOT_ENUM(snoot::FillMethod, {"Horizontal", snoot::FillMethod::Horizontal},
           {"Radial", snoot::FillMethod::Radial});
SNOOT_ENUM(snoot::TextAlign, {"Left", snoot::TextAlign::Left}, {"Center", snoot::TextAlign::Center},
           {"Right", snoot::TextAlign::Right});

namespace snoot {

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder);
}

// Parents first, so that a rect's children follow the size it has just been given.
void Canvas::PlaceTree(Transform& t, Vec2 growth, Vec2 pivot) {
    for (Transform* child : t.Children()) {
        Vec2 g = growth, p = pivot;
        // A child without a UiRect passes its parent's growth and pivot on unchanged, so a plain
        // grouping object does not cut the rects below it off from the screen's growth.
        if (auto* r = child->GetGameObject().GetComponent<UiRect>()) {
            r->FollowParent(growth, pivot);
            g = r->Growth();
            p = r->pivot;
        }
        PlaceTree(*child, g, p);
    }
}

void Canvas::PlaceForScreen(Vec2 screenGrowth) {
    // The reference screen sits in the middle of what a screen of another shape shows.
    PlaceTree(GetTransform(), screenGrowth, {0.5f, 0.5f});
}

void Canvas::LateUpdate() {
    PlaceForScreen(CurrentScreen().Extra());
}

// Safe to repeat with the same growth: stretched sizes are rebuilt from _authoredSize, and the
// position moves only by the difference from the shift applied last time. A move made by other
// code between two calls is therefore kept.
void UiRect::FollowParent(Vec2 growth, Vec2 parentPivot) {
    if (stretch.x != 0 || stretch.y != 0 || _stretched) {
        // Captured once, before growth is first added; capturing on later calls would pile growth
        // on growth. An authored width of 200 with stretch.x 1 and growth 80 gives 280 however
        // often this runs.
        if (!_stretched) _authoredSize = size;
        _stretched = true;
        // Only the stretched ways are written: a layout may size the other (a list's height).
        if (stretch.x != 0) size.x = _authoredSize.x + growth.x * stretch.x;
        if (stretch.y != 0) size.y = _authoredSize.y + growth.y * stretch.y;
        // The way that is not stretched adopts whatever size it has now, so a stretch switched on
        // later starts from there.
        if (stretch.x == 0) _authoredSize.x = size.x;
        if (stretch.y == 0) _authoredSize.y = size.y;
    }
    // A parent that grows by 80 around a pivot of 0.5 has its right edge move by 40, and anchor.x
    // 1 gives the same: 80 * (1 - 0.5) = 40. An anchor equal to the parent's pivot gives no shift.
    const Vec2 shift{growth.x * (anchor.x - parentPivot.x), growth.y * (anchor.y - parentPivot.y)};
    if (shift == _placedShift) return;
    Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x + shift.x - _placedShift.x, p.y + shift.y - _placedShift.y, p.z});
    _placedShift = shift;
}

// The pivot is the fraction of the size lying left of and below the transform's position. A
// negative scale puts Min beyond Max, so code that needs ordered corners has to sort them, as
// Contains does.
Vec2 UiRect::Min() const {
    Vec3 p = GetTransform().Position();
    Vec3 s = GetTransform().LossyScale();
    return {p.x - size.x * s.x * pivot.x, p.y - size.y * s.y * pivot.y};
}

Vec2 UiRect::Max() const {
    Vec3 s = GetTransform().LossyScale();
    Vec2 lo = Min();
    return {lo.x + size.x * s.x, lo.y + size.y * s.y};
}

bool UiRect::Contains(Vec2 p) const {
    Vec2 lo = Min(), hi = Max();
    return p.x >= std::min(lo.x, hi.x) && p.x <= std::max(lo.x, hi.x) && p.y >= std::min(lo.y, hi.y) &&
           p.y <= std::max(lo.y, hi.y);
}

void UiRect::Describe(Fields<UiRect>& f) {
    f.Field("size", &UiRect::size)
        .Field("pivot", &UiRect::pivot)
        .Field("anchor", &UiRect::anchor)
        .Field("stretch", &UiRect::stretch);
}

void UiImage::Describe(Fields<UiImage>& f) {
    f.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("raycastTarget", &UiImage::raycastTarget)
        .Field("slice", &UiImage::slice);
}

bool UiButton::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Raise();
    return true;
}

void UiButton::Describe(Fields<UiButton>& f) {
    f.Field("interactable", &UiButton::interactable)
        .Field("pressedTint", &UiButton::pressedTint)
        .Field("disabledTint", &UiButton::disabledTint)
        .Field("back", &UiButton::back)
        .Field("focusFirst", &UiButton::focusFirst);
}

namespace {

// Bytes from 0x80 up count as letters, so UTF-8 text outside ASCII still reaches the translator,
// while "12:30" or "+5" does not. The unsigned type matters: isalpha is undefined for negative
// values other than EOF.
bool HasLetter(std::string_view s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// Greedy line breaks at spaces so that no line is wider than `width` (a word wider than that stands alone).
std::string Wrap(internal::TextRasteriser& r, const std::string& text, float size, bool bold, float width) {
    std::string out, line;
    size_t start = 0;
    // Equality is allowed so that text ending in a separator gets one last pass with an empty
    // word.
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string tried = line.empty() ? word : line + " " + word;
        // An empty line takes its word unmeasured, which is how an overlong word gets a line to
        // itself without a blank one before it.
        if (!line.empty() && r.Measure(tried, size, bold).width > width) {
            out += line + "\n";
            line = word;
        } else {
            line = tried;
        }
        if (end == std::string::npos) break;
        // A newline in the source ends the line whatever its width, so the author's own breaks
        // survive wrapping.
        if (text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        start = end + 1;
    }
    return out + line;
}

}  // namespace

// The other setters call this first and add their own state afterwards; in the other order the
// arguments, plural forms or verbatim flag would be wiped again.
void UiText::SetText(std::string source) {
    text = std::move(source);
    _args.clear();
    _plural = {nullptr, nullptr};
    _verbatim = false;
}

void UiText::SetText(std::string source, std::vector<std::string> args) {
    SetText(std::move(source));
    _args = std::move(args);
}

// Without arguments the count itself becomes the only one, so a pattern can show n without the
// caller passing it twice. The "other" form also serves as the plain text.
void UiText::SetPluralText(PluralText forms, long n, std::vector<std::string> args) {
    SetText(forms.other ? forms.other : "",
            args.empty() ? std::vector<std::string>{std::to_string(n)} : std::move(args));
    _plural = forms;
    _count = n;
}

void UiText::SetShownText(std::string shown) {
    SetText(std::move(shown));
    _verbatim = true;
}

// Verbatim text, text with translate off and text without letters skip the translator but still
// get their arguments filled in. Plural lookup needs both forms and uses the count without its
// sign, so -1 picks the same form as 1.
std::string UiText::Shown() const {
    if (_verbatim || !translate || !HasLetter(text)) return _args.empty() ? text : FormatText(text, _args);
    const Translator& t = GetEngine().Texts();
    std::string pattern = _plural.one && _plural.other
                              ? t.TranslatePlural(_plural.one, _plural.other,
                                                  static_cast<unsigned long>(_count < 0 ? -_count : _count))
                              : t.Translate(text);
    return _args.empty() ? pattern : FormatText(pattern, _args);
}

// The cache is checked against the text as shown, not the source, so a change of language or
// argument leads to a new measurement. The size is that of the unwrapped text and takes no account
// of the rect.
Vec2 UiText::MeasuredSize() const {
    std::string shown = Shown();
    float size = std::max(fontSize * GetEngine().TextScale(), 0.0f);
    if (_measuredFontSize != size || _measuredBold != bold || _measuredText != shown) {
        // A scratch rasteriser: cheap to make, and measuring happens only when a label changes.
        internal::TextRasteriser rasteriser;
        internal::TextBlock block = rasteriser.Measure(shown, size, bold);
        _measured = {block.width, block.height};
        _measuredText = std::move(shown);
        _measuredFontSize = size;
        _measuredBold = bold;
    }
    return _measured;
}

// Searches for the largest size at which the text fits its rect, trying it unbroken and then
// wrapped before stepping down. The last field of the result tells whether it fits; a label
// without a rect or text counts as fitting.
UiText::Fit UiText::Fitted() const {
    Fit fit{Shown(), std::max(fontSize * GetEngine().TextScale(), 0.0f), true};
    auto* rect = GetGameObject().GetComponent<UiRect>();
    if (!rect || fit.text.empty()) return fit;
    Vec2 lo = rect->Min(), hi = rect->Max();
    float width = std::fabs(hi.x - lo.x), height = std::fabs(hi.y - lo.y);
    // A label drawn on its own plate (a button's caption) keeps clear of the plate's rim.
    if (auto* plate = GetGameObject().GetComponent<UiImage>(); plate && plate->Enabled())
        width -= 2 * std::min(height * kRimShare, width * 0.1f);
    // The separator byte keeps neighbouring values from running together into the same key.
    std::string key = fit.text + '\x1f' + std::to_string(fit.fontSize) + '\x1f' + std::to_string(width) +
                      '\x1f' + std::to_string(height) + (bold ? "b" : "r");
    if (key == _fitKey) return _fit;
    internal::TextRasteriser r;
    auto fitsIn = [&](const std::string& t, float size) {
        internal::TextBlock b = r.Measure(t, size, bold);
        return b.width <= width && b.height <= height;
    };
    // The floor comes from the unscaled font size but never lies above the starting size, so a
    // small text scale cannot make the search begin below its own floor.
    float smallest = std::min(fit.fontSize, fontSize * kSmallestFit);
    Fit best = fit;
    // Down in steps of 5 %, but through the size as written: a larger text size never draws a label smaller
    // than it is at 100 %.
    auto next = [&](float size) {
        float down = std::max(smallest, size * 0.95f);
        return size > fontSize && down < fontSize ? fontSize : down;
    };
    for (float size = fit.fontSize;; size = next(size)) {
        if (fitsIn(fit.text, size)) {
            best = {fit.text, size, true};
            break;
        }
        // Wrapped afresh for each size, because smaller glyphs change where the lines break.
        std::string wrapped = Wrap(r, fit.text, size, bold, width);
        if (wrapped != fit.text && fitsIn(wrapped, size)) {
            best = {wrapped, size, true};
            break;
        }
        // This ends the loop: next() never goes below the floor, so the size arrives at it
        // exactly.
        if (size <= smallest) {
            // Nothing fits: the smallest size, wrapped if that is narrower, and check-layout says so.
            bool narrower = r.Measure(wrapped, size, bold).height <= height;
            best = {narrower ? wrapped : fit.text, size, false};
            break;
        }
    }
    _fitKey = std::move(key);
    _fit = best;
    return best;
}

void UiText::Describe(Fields<UiText>& f) {
    f.Field("text", &UiText::text)
        .Field("translate", &UiText::translate)
        .Field("fontSize", &UiText::fontSize)
        .Field("color", &UiText::color)
        .Field("align", &UiText::align)
        .Field("bold", &UiText::bold)
        .Field("outline", &UiText::outline);
}

// NaN counts as 0. Fill and knob are updated on every call, but listeners hear only of a real
// change, and only after value and visuals agree.
void UiSlider::SetValue(float v) {
    v = std::isnan(v) ? 0.0f : Clamp(v, 0, 1);
    const bool changed = v != value;
    value = v;
    Show();
    if (changed) onValueChanged.Raise(value);
}

// Lands on a multiple of step instead of adding to an uneven value: with step 0.1 and value 0.34,
// one nudge gives round(3.4 + 1) * 0.1 = 0.4. A zero, negative or NaN step does nothing, which
// also keeps the division valid.
void UiSlider::Nudge(int steps) {
    if (!(step > 0)) return;
    SetValue(std::round(value / step + static_cast<float>(steps)) * step);
}

float UiSlider::ValueAt(Vec2 at) const {
    auto* rect = GetGameObject().GetComponent<UiRect>();
    if (!rect) return value;
    const float left = rect->Min().x, width = rect->Max().x - left;
    // A rect of no width keeps the current value instead of dividing by zero. Otherwise a point at
    // 150 on a slider from 100 to 300 gives 0.25, and points past the ends clamp to 0 or 1.
    return width > 0 ? Clamp((at.x - left) / width, 0, 1) : value;
}

void UiSlider::Show() {
    if (UiImage* f = fill.Get()) f->fillAmount = value;
    auto* rect = GetGameObject().GetComponent<UiRect>();
    GameObject* k = knob.Get();
    if (!rect || !k) return;
    const Vec2 lo = rect->Min(), hi = rect->Max();
    const Vec3 at = k->GetTransform().Position();
    k->GetTransform().SetPosition({lo.x + (hi.x - lo.x) * value, (lo.y + hi.y) / 2, at.z});
}

void UiSlider::Describe(Fields<UiSlider>& f) {
    f.Field("value", &UiSlider::value)
        .Field("step", &UiSlider::step)
        .Field("interactable", &UiSlider::interactable)
        .Field("fill", &UiSlider::fill)
        .Field("knob", &UiSlider::knob);
}

namespace {
// Looks only at each child's own active flag, so switching a child off closes its gap in the
// layouts.
std::vector<GameObject*> ActiveChildren(const Transform& t) {
    std::vector<GameObject*> out;
    for (Transform* c : t.Children())
        if (c->GetGameObject().ActiveSelf()) out.push_back(&c->GetGameObject());
    return out;
}
}  // namespace

int GridLayout::ColumnsInUse() const {
    const int least = std::max(1, columns);
    auto* rect = GetGameObject().GetComponent<UiRect>();
    const float pitch = cellSize.x + spacing.x;
    if (!fitColumns || !rect || pitch <= 0) return least;
    const float width = rect->Max().x - rect->Min().x;
    // One spacing is added to the width because the last column has no gap after it: cells of 100
    // with spacing 10 in a width of 430 give 440 / 110 = 4. The small constant keeps a rounding
    // error from losing a column that fits exactly.
    const int fit = static_cast<int>(std::floor((width + spacing.x) / pitch + 1e-4f));
    if (fit <= least) return least;
    // As few rows as that width allows, filled evenly: nine cells that fit six a row go five and four, not
    // six and three.
    const int cells = static_cast<int>(ActiveChildren(GetTransform()).size());
    if (cells <= 0) return fit;
    // Both divisions round up: nine cells with a fit of six give (9 + 5) / 6 = 2 rows, then (9 +
    // 1) / 2 = 5 columns.
    const int rows = (cells + fit - 1) / fit;
    return std::max(least, (cells + rows - 1) / rows);
}

void GridLayout::LateUpdate() {
    // Cells fill rows from the top left of this object's rect; each child's pivot goes to its cell's centre.
    auto* rect = GetGameObject().GetComponent<UiRect>();
    Vec2 origin = rect ? Vec2{rect->Min().x, rect->Max().y} : GetTransform().Position().xy();
    int cols = ColumnsInUse();
    if (fitColumns && rect) {
        const float used = static_cast<float>(cols) * (cellSize.x + spacing.x) - spacing.x;
        // Centres the columns in the rect; a grid wider than its rect stays aligned left instead
        // of starting outside it.
        origin.x += std::max(0.0f, (rect->Max().x - rect->Min().x - used) / 2);
    }
    int i = 0;
    for (GameObject* child : ActiveChildren(GetTransform())) {
        int row = i / cols, col = i % cols;
        Vec2 centre{origin.x + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                    origin.y - row * (cellSize.y + spacing.y) - cellSize.y / 2};
        Vec3 p = child->GetTransform().Position();
        child->GetTransform().SetPosition({centre.x, centre.y, p.z});
        if (auto* r = child->GetComponent<UiRect>()) r->size = cellSize;
        ++i;
    }
}

void GridLayout::Describe(Fields<GridLayout>& f) {
    f.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns)
        .Field("fitColumns", &GridLayout::fitColumns);
}

// Works in two passes, since the row can only be centred once every child's width is known. Widths
// are summed in world units and divided by the lossy scale before being stored as a size.
void HorizontalFitLayout::LateUpdate() {
    std::vector<GameObject*> children = ActiveChildren(GetTransform());
    std::vector<float> widths;
    float total = 0;
    for (GameObject* child : children) {
        auto* r = child->GetComponent<UiRect>();
        float scale = child->GetTransform().LossyScale().x;
        // A child without a rect has no width but still takes its share of the spacing.
        float w = r ? r->size.x * scale : 0;
        if (auto* txt = child->GetComponent<UiText>(); txt && txt->Enabled() && r) {
            w = txt->MeasuredSize().x * scale;
            r->size.x = scale != 0 ? w / scale : w;
        }
        widths.push_back(w);
        total += w;
    }
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    // Children of 60 and 40 with spacing 10 and padding 8 total 110 and need a box of 126. With
    // minWidth 200 the box is 200 and the row starts (200 - 110) / 2 = 45 from its left edge.
    float width = std::max(minWidth, total + 2 * padding);
    Vec3 at = GetTransform().Position();
    if (auto* rect = GetGameObject().GetComponent<UiRect>()) {
        float scale = GetTransform().LossyScale().x;
        rect->size.x = scale != 0 ? width / scale : width;
        // Read after the new width is set, because a box whose pivot is not in the middle moves
        // its centre as it grows.
        at.x = (rect->Min().x + rect->Max().x) / 2;
    }
    // The row is centred in the box, whatever minWidth adds.
    float x = at.x - total / 2;
    for (size_t i = 0; i < children.size(); ++i) {
        auto* r = children[i]->GetComponent<UiRect>();
        float pivotX = r ? r->pivot.x : 0.5f;
        Vec3 p = children[i]->GetTransform().Position();
        children[i]->GetTransform().SetPosition({x + widths[i] * pivotX, p.y, p.z});
        x += widths[i] + spacing;
    }
}

void HorizontalFitLayout::Describe(Fields<HorizontalFitLayout>& f) {
    f.Field("spacing", &HorizontalFitLayout::spacing)
        .Field("padding", &HorizontalFitLayout::padding)
        .Field("minWidth", &HorizontalFitLayout::minWidth);
}

void VerticalLayout::LateUpdate() {
    auto* rect = GetGameObject().GetComponent<UiRect>();
    float top = rect ? rect->Max().y - padding : GetTransform().Position().y;
    float x = rect ? (rect->Min().x + rect->Max().x) / 2 : GetTransform().Position().x;
    for (GameObject* child : ActiveChildren(GetTransform())) {
        auto* r = child->GetComponent<UiRect>();
        float h = r ? r->size.y * child->GetTransform().LossyScale().y : 0;
        Vec3 p = child->GetTransform().Position();
        float pivotY = r ? r->pivot.y : 0.5f;
        // Puts the child's top edge at `top` whatever its pivot: a height of 40 with pivot 0.5
        // places it 20 below, with pivot 1 exactly at `top`.
        child->GetTransform().SetPosition({x, top - h * (1 - pivotY), p.z});
        top -= h + spacing;
    }
}

void VerticalLayout::Describe(Fields<VerticalLayout>& f) {
    f.Field("spacing", &VerticalLayout::spacing).Field("padding", &VerticalLayout::padding);
}

// Measures the span from the lowest to the highest rect at their current positions. With no rects
// the starting bounds stay crossed and the result is 0.
float ScrollArea::ContentHeight() const {
    GameObject* c = content.Get();
    if (!c) return 0;
    float lo = 1e9f, hi = -1e9f;
    for (UiRect* r : c->GetComponentsInChildren<UiRect>()) {
        lo = std::min(lo, r->Min().y);
        hi = std::max(hi, r->Max().y);
    }
    return hi > lo ? hi - lo : 0;
}

void ScrollArea::ScrollBy(float pixels) {
    GameObject* c = content.Get();
    auto* rect = GetGameObject().GetComponent<UiRect>();
    if (!c || !rect) return;
    float visible = rect->Max().y - rect->Min().y;
    float maxScroll = std::max(0.0f, ContentHeight() - visible);
    // Content moves by the clamped difference, not by what was asked: at scroll 80 of at most 100,
    // a request for 50 moves it 20. If the content has shrunk, the next call also pulls it back
    // within range.
    float next = Clamp(scroll + pixels, 0, maxScroll);
    Vec3 p = c->GetTransform().LocalPosition();
    c->GetTransform().SetLocalPosition({p.x, p.y + (next - scroll), p.z});
    scroll = next;
}

void ScrollArea::Describe(Fields<ScrollArea>& f) {
    f.Field("content", &ScrollArea::content);
}

}  // namespace snoot
