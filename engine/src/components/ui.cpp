#include <snoot/ui.h>

#include <algorithm>

#include <snoot/engine.h>
#include <snoot/game_object.h>

#include "render/cairo_raster.h"

SNOOT_ENUM(snoot::FillMethod, {"Horizontal", snoot::FillMethod::Horizontal},
           {"Radial", snoot::FillMethod::Radial});
SNOOT_ENUM(snoot::TextAlign, {"Left", snoot::TextAlign::Left}, {"Center", snoot::TextAlign::Center},
           {"Right", snoot::TextAlign::Right});

namespace snoot {

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder);
}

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
    f.Field("size", &UiRect::size).Field("pivot", &UiRect::pivot).Field("anchor", &UiRect::anchor);
}

void UiImage::Describe(Fields<UiImage>& f) {
    f.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("raycastTarget", &UiImage::raycastTarget);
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

Vec2 UiText::MeasuredSize() const {
    if (_measuredFontSize != fontSize || _measuredBold != bold || _measuredText != text) {
        // A scratch rasteriser: cheap to make, and measuring happens only when a label changes.
        internal::TextRasteriser rasteriser;
        internal::TextBlock block = rasteriser.Measure(text, std::max(fontSize, 0.0f), bold);
        _measured = {block.width, block.height};
        _measuredText = text;
        _measuredFontSize = fontSize;
        _measuredBold = bold;
    }
    return _measured;
}

void UiText::Describe(Fields<UiText>& f) {
    f.Field("text", &UiText::text)
        .Field("fontSize", &UiText::fontSize)
        .Field("color", &UiText::color)
        .Field("align", &UiText::align)
        .Field("bold", &UiText::bold)
        .Field("outline", &UiText::outline);
}

namespace {
std::vector<GameObject*> ActiveChildren(const Transform& t) {
    std::vector<GameObject*> out;
    for (Transform* c : t.Children())
        if (c->GetGameObject().ActiveSelf()) out.push_back(&c->GetGameObject());
    return out;
}
}  // namespace

void GridLayout::LateUpdate() {
    // Cells fill rows from the top left of this object's rect; each child's pivot goes to its cell's centre.
    auto* rect = GetGameObject().GetComponent<UiRect>();
    Vec2 origin = rect ? Vec2{rect->Min().x, rect->Max().y} : GetTransform().Position().xy();
    int cols = std::max(1, columns);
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
        .Field("columns", &GridLayout::columns);
}

void HorizontalFitLayout::LateUpdate() {
    std::vector<GameObject*> children = ActiveChildren(GetTransform());
    std::vector<float> widths;
    float total = 0;
    for (GameObject* child : children) {
        auto* r = child->GetComponent<UiRect>();
        float scale = child->GetTransform().LossyScale().x;
        float w = r ? r->size.x * scale : 0;
        if (auto* txt = child->GetComponent<UiText>(); txt && txt->Enabled() && r) {
            w = txt->MeasuredSize().x * scale;
            r->size.x = scale != 0 ? w / scale : w;
        }
        widths.push_back(w);
        total += w;
    }
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    float width = std::max(minWidth, total + 2 * padding);
    Vec3 at = GetTransform().Position();
    if (auto* rect = GetGameObject().GetComponent<UiRect>()) {
        float scale = GetTransform().LossyScale().x;
        rect->size.x = scale != 0 ? width / scale : width;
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
        child->GetTransform().SetPosition({x, top - h * (1 - pivotY), p.z});
        top -= h + spacing;
    }
}

void VerticalLayout::Describe(Fields<VerticalLayout>& f) {
    f.Field("spacing", &VerticalLayout::spacing).Field("padding", &VerticalLayout::padding);
}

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
    float next = Clamp(scroll + pixels, 0, maxScroll);
    Vec3 p = c->GetTransform().LocalPosition();
    c->GetTransform().SetLocalPosition({p.x, p.y + (next - scroll), p.z});
    scroll = next;
}

void ScrollArea::Describe(Fields<ScrollArea>& f) {
    f.Field("content", &ScrollArea::content);
}

}  // namespace snoot
