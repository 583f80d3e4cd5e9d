/*
 * Decides which buttons can take focus, in what order, and where focus goes from each.
 * FocusableButtons filters and sorts a scene's buttons, and FirstFocus, MoveFocus and BackButton
 * work on such a list without checking again that its buttons are usable, so the list must be
 * current. ScrollIntoView brings a button inside a scroll area into its visible part.
 */
#include <snoot/ui_focus.h>

#include <algorithm>
#include <cmath>

#include <snoot/game_object.h>
#include <snoot/input_system.h>
#include <snoot/scene.h>

namespace snoot {

namespace {
// Starts at the parent, so an area on the object itself does not count, and a disabled area is
// passed over in favour of one further out.
ScrollArea* EnclosingArea(const GameObject& o) {
    for (const Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
        if (auto* a = t->GetGameObject().GetComponent<ScrollArea>(); a && a->Enabled()) return a;
    return nullptr;
}

Vec2 CentreOf(const UiRect& r) {
    return (r.Min() + r.Max()) * 0.5f;
}

// A button in a scroll area is judged by the area's centre, not its own, so one scrolled out of
// sight can still take focus. Any other button must itself be hit at the centre of its visible
// part, which rules out buttons covered by something else.
bool Reachable(Scene& scene, UiButton& b) {
    auto* rect = b.GetGameObject().GetComponent<UiRect>();
    if (!rect) return false;
    if (ScrollArea* area = EnclosingArea(b.GetGameObject())) {
        auto* clip = area->GetGameObject().GetComponent<UiRect>();
        GameObject* hit = clip ? InputSystem::ElementAt(scene, CentreOf(*clip)) : nullptr;
        return clip && (!hit || hit->GetTransform().IsChildOf(area->GetTransform()));
    }
    Vec2 lo, hi;
    if (!InputSystem::VisibleRect(*rect, &lo, &hi)) return false;
    return InputSystem::ButtonAt(scene, (lo + hi) * 0.5f) == &b;
}

Vec2 Centre(UiButton* b) {
    auto* r = b->GetGameObject().GetComponent<UiRect>();
    return r ? CentreOf(*r) : Vec2{};
}

float Height(UiButton* b) {
    auto* r = b->GetGameObject().GetComponent<UiRect>();
    return r ? std::fabs(r->Max().y - r->Min().y) : 0;
}
}  // namespace

std::vector<UiButton*> FocusableButtons(Scene& scene) {
    std::vector<UiButton*> out;
    for (UiButton* b : scene.FindObjectsOfType<UiButton>())
        if (b->interactable && b->IsActiveAndEnabled() && Reachable(scene, *b)) out.push_back(b);
    // Reading order: buttons whose centres lie within half a button's height of each other share a row.
    std::stable_sort(out.begin(), out.end(), [](UiButton* a, UiButton* b) {
        Vec2 ca = Centre(a), cb = Centre(b);
        // Heights of 40 and 60 allow 20: centres 15 apart vertically count as one row and sort
        // left to right, centres 25 apart sort top first.
        float row = 0.5f * std::min(Height(a), Height(b));
        if (std::fabs(ca.y - cb.y) > row) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

UiButton* FirstFocus(const std::vector<UiButton*>& buttons) {
    for (UiButton* b : buttons)
        if (b->focusFirst) return b;
    return buttons.empty() ? nullptr : buttons.front();
}

UiButton* MoveFocus(const std::vector<UiButton*>& buttons, UiButton* from, FocusMove move) {
    if (buttons.empty()) return nullptr;
    auto at = std::find(buttons.begin(), buttons.end(), from);
    if (at == buttons.end()) return FirstFocus(buttons);
    const auto n = static_cast<long>(buttons.size());
    const long i = at - buttons.begin();
    if (move == FocusMove::Next) return buttons[static_cast<size_t>((i + 1) % n)];
    // Adding n keeps the remainder from going negative: from index 0 of 5 this gives 4, the last
    // button.
    if (move == FocusMove::Previous) return buttons[static_cast<size_t>((i + n - 1) % n)];
    const Vec2 way = move == FocusMove::Left    ? Vec2{-1, 0}
                     : move == FocusMove::Right ? Vec2{1, 0}
                     : move == FocusMove::Up    ? Vec2{0, 1}
                                                : Vec2{0, -1};
    const Vec2 origin = Centre(from);
    // `from` doubles as the mark for no candidate yet, so focus stays put when nothing lies that
    // way.
    UiButton* best = from;
    float bestScore = 0;
    for (UiButton* b : buttons) {
        if (b == from) continue;
        Vec2 d = Centre(b) - origin;
        float ahead = d.x * way.x + d.y * way.y;
        if (ahead <= 1) continue;  // beside or behind
        float aside = std::fabs(d.x * way.y - d.y * way.x);
        // Off to the side costs more than far ahead: a grid's next cell wins over a nearer diagonal one.
        float score = ahead + 2.5f * aside;
        if (best == from || score < bestScore) best = b, bestScore = score;
    }
    return best;
}

UiButton* BackButton(const std::vector<UiButton*>& buttons) {
    for (UiButton* b : buttons)
        if (b->back) return b;
    return nullptr;
}

void ScrollIntoView(UiButton& button) {
    ScrollArea* area = EnclosingArea(button.GetGameObject());
    auto* rect = button.GetGameObject().GetComponent<UiRect>();
    auto* clip = area ? area->GetGameObject().GetComponent<UiRect>() : nullptr;
    if (!rect || !clip) return;
    // Corners are sorted because a negative scale swaps Min and Max.
    const float top = std::max(rect->Min().y, rect->Max().y), bottom = std::min(rect->Min().y, rect->Max().y);
    const float clipTop = std::max(clip->Min().y, clip->Max().y);
    const float clipBottom = std::min(clip->Min().y, clip->Max().y);
    // Content moves up by positive pixels: a button below the area comes up, one above it goes down.
    if (bottom < clipBottom)
        area->ScrollBy(clipBottom - bottom);
    else if (top > clipTop)
        area->ScrollBy(clipTop - top);
}

}  // namespace snoot
