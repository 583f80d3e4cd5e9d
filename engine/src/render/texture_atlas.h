// TextureAtlas: the pages that the window's small cached rasters share, so one frame's picture and text draws
// mostly name the same texture and SDL merges runs of them into single draw calls.
//
// A page is packed in shelves (bands of rows): a raster goes on the lowest shelf that is tall enough without
// wasting much of its height, else a new shelf opens above the others. Each raster is stored with a pixel of
// its own edge copied around it, so linear filtering at its border reads what a texture of its own would give
// (SDL clamps to the edge) and never a neighbour. A Slot is held by the cache entry whose raster it stores
// and gives its room back when the entry is dropped: freed runs of a shelf join, empty shelves join and the
// top ones close, and a page left empty is let go, so the atlas lives and shrinks with the raster cache.
// Compact moves what is left on a sparse page into the others' free room (a copy from texture to texture) so
// that page goes too: a frame's rasters stay on as few pages as they need.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace snoot::internal {

struct Pixels;

class TextureAtlas {
    struct Page;

  public:
    class Slot {
      public:
        Slot() = default;
        Slot(Slot&& other) noexcept { *this = std::move(other); }
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { Release(); }

        explicit operator bool() const { return _atlas != nullptr; }
        // The page's texture and where the raster lies in it (without its border).
        SDL_Texture* Texture() const;
        const SDL_Rect& Rect() const { return _rect; }

      private:
        friend class TextureAtlas;
        void Release();
        TextureAtlas* _atlas = nullptr;
        Page* _page = nullptr;  // pages stay where they are made; Compact moves a raster and updates its slot
        SDL_Rect _rect{};
    };

    // Pages of side `pageSide` (a power of two keeps texture coordinates exact), made by `renderer`.
    TextureAtlas(SDL_Renderer* renderer, int pageSide);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Stores the raster in a page; an empty slot when it is too large for the atlas (it keeps a texture of
    // its own) or no page can be made.
    Slot Add(const Pixels& raster);
    // Empties the page holding the fewest pixels into the other pages when it is less than a quarter full,
    // as far as their room goes (drawing into the pages: between frames only). True when anything moved.
    bool Compact();
    // The largest raster side the atlas takes: half a page, so a page holds several.
    int MaxSide() const { return _pageSide / 2 - 2; }
    int PageSide() const { return _pageSide; }
    size_t PageCount() const { return _pages.size(); }

  private:
    struct Run {
        int x = 0, w = 0;
    };
    struct Shelf {
        int y = 0, h = 0;
        std::vector<Run> free;  // free runs of columns, in order
        int used = 0;           // slots on it
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;  // bottom to top, touching: together they cover rows 0..top
        int top = 0;
        int used = 0;
        long area = 0;               // pixels held, borders included
        std::vector<Slot*> holders;  // the slots stored here, for Compact to update
    };

    // Room for w x h (border included) in `page`; false when there is none.
    bool Place(Page& page, int w, int h, SDL_Rect* at);
    void Free(Page* page, const SDL_Rect& padded);
    static void Forget(Page* page, const Slot* slot);
    std::vector<uint32_t>& Padded(const Pixels& raster);

    SDL_Renderer* _renderer;
    int _pageSide;
    std::vector<std::unique_ptr<Page>> _pages;
    std::vector<uint32_t> _padded;
};

}  // namespace snoot::internal
