/*
 * Packs small rasters into shared page textures and hands out slots that own their room. Add tries
 * the pages in turn through Place, opens a page when none has room, and uploads the raster with
 * its border. Releasing a slot goes through Forget and then Free, which may destroy the page.
 * Place and Free work on rectangles with the border, while a slot's rectangle leaves it out, so
 * each crossing adds or removes kBorder. Pages keep the addresses of their slots, and Compact
 * relies on them to redirect moved rasters.
 */
#include "render/texture_atlas.h"

#include <algorithm>

#include "render/cairo_raster.h"

namespace snoot::internal {

namespace {

constexpr int kBorder = 1;     // the copied edge around each raster
constexpr int kShelfStep = 4;  // shelf heights are rounded up to this, so rasters of near sizes share one
constexpr int kMinShelf = 4;   // an empty shelf is split only when what is left is at least this tall

int RoundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

// A shelf of height `shelf` takes a raster `h` tall when it wastes no more than a quarter of itself.
bool FitsHeight(int shelf, int h) {
    // A shelf of 40 takes heights 30 to 40; a shelf of 12 takes 8 to 12, since the step of 4
    // outweighs its quarter of 3.
    return shelf >= h && shelf - h <= std::max(kShelfStep, shelf / 4);
}

}  // namespace

TextureAtlas::Slot& TextureAtlas::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        // Gives back the room this slot held before, which nothing else would free once the fields
        // are overwritten.
        Release();
        _atlas = other._atlas;
        _page = other._page;
        _rect = other._rect;
        // The page lists slots by address, so a move must swap the address or Compact would write
        // through the old one.
        if (_page) std::replace(_page->holders.begin(), _page->holders.end(), &other, this);
        other._atlas = nullptr;
        other._page = nullptr;
    }
    return *this;
}

SDL_Texture* TextureAtlas::Slot::Texture() const {
    return _page ? _page->texture : nullptr;
}

void TextureAtlas::Slot::Release() {
    if (!_atlas) return;
    // Must come before Free, which may delete the page and its list of holders.
    Forget(_page, this);
    _atlas->Free(_page, {_rect.x - kBorder, _rect.y - kBorder, _rect.w + 2 * kBorder, _rect.h + 2 * kBorder});
    _atlas = nullptr;
    _page = nullptr;
}

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSide) : _renderer(renderer), _pageSide(pageSide) {}

TextureAtlas::~TextureAtlas() {
    // Slots keep a plain pointer to the atlas, so they must be released before it is destroyed.
    for (auto& page : _pages) SDL_DestroyTexture(page->texture);
}

std::vector<uint32_t>& TextureAtlas::Padded(const Pixels& raster) {
    const int w = raster.width, h = raster.height, pw = w + 2 * kBorder;
    _padded.resize(static_cast<size_t>(pw) * (h + 2 * kBorder));
    for (int y = -kBorder; y < h + kBorder; ++y) {
        // Rows -1 and h clamp to the first and last row, which fills the corners too: a 3x2 raster
        // becomes 5x4. Needs at least one pixel each way, which Add checks.
        const uint32_t* src = raster.argb.data() + static_cast<size_t>(std::clamp(y, 0, h - 1)) * w;
        uint32_t* dst = _padded.data() + static_cast<size_t>(y + kBorder) * pw;
        std::fill(dst, dst + kBorder, src[0]);
        std::copy(src, src + w, dst + kBorder);
        std::fill(dst + kBorder + w, dst + pw, src[w - 1]);
    }
    return _padded;
}

bool TextureAtlas::Place(Page& page, int w, int h, SDL_Rect* at) {
    // The shelf wasting the least height that has a run wide enough.
    Shelf* best = nullptr;
    size_t bestRun = 0;
    for (Shelf& s : page.shelves) {
        if (!FitsHeight(s.h, h) || (best && s.h >= best->h)) continue;
        // The first run wide enough is taken, so columns fill from the left.
        for (size_t r = 0; r < s.free.size(); ++r)
            if (s.free[r].w >= w) {
                best = &s;
                bestRun = r;
                break;
            }
    }
    // Else an empty shelf tall enough, cut to size; else a new shelf above the others.
    if (!best) {
        const int wanted = RoundUp(h, kShelfStep);
        for (size_t i = 0; i < page.shelves.size() && !best; ++i) {
            Shelf& s = page.shelves[i];
            if (s.used > 0 || s.h < h) continue;
            if (s.h - wanted >= kMinShelf) {
                Shelf rest{s.y + wanted, s.h - wanted, {{0, _pageSide}}, 0};
                // Shrinks the shelf before the insert, which may move the shelves and leave `s`
                // dangling; `best` is then taken by index. For h = 21, an empty shelf of 40 at row
                // 0 becomes 24 rows plus an empty 16 at row 24.
                s.h = wanted;
                page.shelves.insert(page.shelves.begin() + static_cast<long>(i) + 1, rest);
            }
            best = &page.shelves[i];
            bestRun = 0;
        }
        if (!best && page.top + h <= _pageSide) {
            // Near the page's edge the shelf gets just the rows left, when the rounded height
            // would pass it.
            const int height = std::min(wanted, _pageSide - page.top);
            page.shelves.push_back({page.top, height, {{0, _pageSide}}, 0});
            page.top += height;
            best = &page.shelves.back();
            bestRun = 0;
        }
        if (!best) return false;
    }
    Run& run = best->free[bestRun];
    *at = {run.x, best->y, w, h};
    run.x += w;
    run.w -= w;
    if (run.w == 0) best->free.erase(best->free.begin() + static_cast<long>(bestRun));
    ++best->used;
    ++page.used;
    page.area += long(w) * h;
    return true;
}

void TextureAtlas::Forget(Page* page, const Slot* slot) {
    auto it = std::find(page->holders.begin(), page->holders.end(), slot);
    if (it == page->holders.end()) return;
    *it = page->holders.back();
    page->holders.pop_back();
}

TextureAtlas::Slot TextureAtlas::Add(const Pixels& raster) {
    Slot slot;
    // Bad or oversized rasters get an empty slot, which the caller can test as a bool.
    if (raster.width <= 0 || raster.height <= 0 || raster.width > MaxSide() || raster.height > MaxSide())
        return slot;
    const int w = raster.width + 2 * kBorder, h = raster.height + 2 * kBorder;
    SDL_Rect at{};
    Page* page = nullptr;
    for (auto& p : _pages)  // the oldest pages first, so the newer ones empty out and go
        if (Place(*p, w, h, &at)) {
            page = p.get();
            break;
        }
    if (!page) {
        // Drawn into only when Compact copies a raster from another page.
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, _pageSide, _pageSide);
        if (!texture) return slot;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        _pages.push_back(std::make_unique<Page>());
        page = _pages.back().get();
        page->texture = texture;
        if (!Place(*page, w, h, &at)) return slot;
    }
    SDL_UpdateTexture(page->texture, &at, Padded(raster).data(), w * 4);
    slot._atlas = this;
    slot._page = page;
    slot._rect = {at.x + kBorder, at.y + kBorder, raster.width, raster.height};
    // The local slot's address is listed here; if the return moves it instead of building it in
    // place, the move assignment replaces that address.
    page->holders.push_back(&slot);
    return slot;
}

void TextureAtlas::Free(Page* page, const SDL_Rect& padded) {
    // Placed rectangles start at their shelf's first row, so the row alone identifies the shelf.
    auto shelf = std::find_if(page->shelves.begin(), page->shelves.end(),
                              [&](const Shelf& s) { return s.y == padded.y; });
    if (shelf == page->shelves.end()) return;
    auto& runs = shelf->free;
    // Inserting before the first run further right keeps the runs in order. With free runs 0-10
    // and 50-70, freeing 10-50 joins both sides into one run 0-70.
    auto after = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.x > padded.x; });
    after = runs.insert(after, {padded.x, padded.w});
    if (after + 1 != runs.end() && after->x + after->w == (after + 1)->x) {  // joins the run after it
        after->w += (after + 1)->w;
        runs.erase(after + 1);
    }
    if (after != runs.begin() && (after - 1)->x + (after - 1)->w == after->x) {  // and the run before it
        (after - 1)->w += after->w;
        runs.erase(after);
    }
    --shelf->used;
    --page->used;
    page->area -= long(padded.w) * padded.h;
    if (shelf->used == 0) {
        shelf->free = {{0, _pageSide}};
        // Empty neighbours become one shelf; empty shelves at the top give their rows back.
        for (size_t i = 0; i + 1 < page->shelves.size();) {
            Shelf &a = page->shelves[i], &b = page->shelves[i + 1];
            if (a.used == 0 && b.used == 0) {
                a.h += b.h;
                page->shelves.erase(page->shelves.begin() + static_cast<long>(i) + 1);
            } else {
                ++i;
            }
        }
        while (!page->shelves.empty() && page->shelves.back().used == 0) {
            page->top = page->shelves.back().y;
            page->shelves.pop_back();
        }
    }
    // The last page stays even when empty. Otherwise `page` is gone after this block, and callers
    // must not touch it.
    if (page->used == 0 && _pages.size() > 1) {
        auto it = std::find_if(_pages.begin(), _pages.end(), [&](const auto& p) { return p.get() == page; });
        SDL_DestroyTexture(page->texture);
        _pages.erase(it);
    }
}

}  // namespace snoot::internal

namespace snoot::internal {

bool TextureAtlas::Compact() {
    if (_pages.size() < 2) return false;
    Page* sparse = std::min_element(_pages.begin(), _pages.end(), [](const auto& a, const auto& b) {
                       return a->area < b->area;
                   })->get();
    // A page of side 2048 qualifies with at most 1048576 pixels held, borders included.
    if (sparse->area * 4 > long(_pageSide) * _pageSide) return false;
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    // Without blending, the copy replaces old pixels and carries alpha over as it is; nearest
    // sampling keeps each pixel exact.
    SDL_SetTextureBlendMode(sparse->texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(sparse->texture, SDL_ScaleModeNearest);
    bool moved = false, gone = false;
    while (!gone && !sparse->holders.empty()) {  // once gone, the page is freed
        Slot* slot = sparse->holders.back();
        const SDL_Rect from{slot->_rect.x - kBorder, slot->_rect.y - kBorder, slot->_rect.w + 2 * kBorder,
                            slot->_rect.h + 2 * kBorder};
        SDL_Rect at{};
        Page* to = nullptr;
        for (auto& p : _pages)
            if (p.get() != sparse && Place(*p, from.w, from.h, &at)) {
                to = p.get();
                break;
            }
        // No other page has room for this raster, so it and the remaining ones stay; those already
        // moved keep their new places.
        if (!to) break;
        SDL_SetRenderTarget(_renderer, to->texture);
        SDL_RenderCopy(_renderer, sparse->texture, &from, &at);
        sparse->holders.pop_back();
        to->holders.push_back(slot);
        slot->_page = to;
        slot->_rect.x = at.x + kBorder;
        slot->_rect.y = at.y + kBorder;
        // Read before Free, because afterwards `sparse` may point to a deleted page.
        gone = sparse->used == 1;  // its last raster: Free lets the page go
        Free(sparse, from);
        moved = true;
    }
    if (!gone) {
        SDL_SetTextureBlendMode(sparse->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sparse->texture, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(_renderer, target);
    return moved;
}

}  // namespace snoot::internal
