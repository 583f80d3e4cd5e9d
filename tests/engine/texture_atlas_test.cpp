// The texture atlas over SDL's software renderer: rasters packed without overlap inside their pages, each
// with its edge copied around it, room given back as slots go (runs and shelves joining, an emptied page let
// go), and rasters too large for it refused.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "render/cairo_raster.h"
#include "render/texture_atlas.h"

using snoot::internal::Pixels;
using snoot::internal::TextureAtlas;

namespace {

constexpr int kPage = 256;

struct AtlasTest : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPage, kPage, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<TextureAtlas> atlas = std::make_unique<TextureAtlas>(renderer, kPage);

    ~AtlasTest() override {
        atlas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A raster whose every pixel tells where it is and which raster it belongs to.
    static Pixels Raster(int w, int h, uint32_t tag) {
        Pixels p;
        p.Reset(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.argb[size_t(y) * w + x] = 0xff000000u | tag << 16 | y << 8 | x;
        return p;
    }

    // The page's pixels inside `r`, as drawn by a plain copy onto the renderer's surface.
    std::vector<uint32_t> Read(SDL_Texture* page, const SDL_Rect& r) {
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, page, &r, &r);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> out;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                out.push_back(static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]);
        return out;
    }
};

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    // With their borders: a pixel apart is not enough.
    return a.x - 1 < b.x + b.w + 1 && b.x - 1 < a.x + a.w + 1 && a.y - 1 < b.y + b.h + 1 &&
           b.y - 1 < a.y + a.h + 1;
}

TEST_F(AtlasTest, RastersOfMixedSizesPackWithoutOverlapInsideTheirPages) {
    ASSERT_TRUE(renderer);
    std::vector<TextureAtlas::Slot> slots;
    const int sizes[][2] = {{10, 10}, {30, 12}, {7, 40}, {100, 9}, {12, 12}, {64, 64}, {1, 1}, {126, 3}};
    for (int round = 0; round < 6; ++round)
        for (auto [w, h] : sizes) {
            slots.push_back(atlas->Add(Raster(w, h, 1)));
            ASSERT_TRUE(slots.back()) << w << "x" << h;
        }
    for (size_t i = 0; i < slots.size(); ++i) {
        const SDL_Rect& r = slots[i].Rect();
        EXPECT_GE(r.x, 1);
        EXPECT_GE(r.y, 1);
        EXPECT_LE(r.x + r.w, kPage - 1);
        EXPECT_LE(r.y + r.h, kPage - 1);
        for (size_t j = 0; j < i; ++j) {
            if (slots[i].Texture() == slots[j].Texture()) {
                EXPECT_FALSE(Overlap(r, slots[j].Rect())) << "slots " << i << " and " << j;
            }
        }
    }
    EXPECT_GE(atlas->PageCount(), 2u) << "48 rasters of these sizes do not fit one 256 page";
}

TEST_F(AtlasTest, EachRasterKeepsItsPixelsAndACopyOfItsEdgeAroundIt) {
    ASSERT_TRUE(renderer);
    std::vector<TextureAtlas::Slot> slots;
    for (uint32_t tag = 0; tag < 12; ++tag) slots.push_back(atlas->Add(Raster(5 + int(tag) * 3, 9, tag)));
    for (uint32_t tag = 0; tag < slots.size(); ++tag) {
        const SDL_Rect& r = slots[tag].Rect();
        std::vector<uint32_t> got = Read(slots[tag].Texture(), {r.x - 1, r.y - 1, r.w + 2, r.h + 2});
        for (int y = -1; y <= r.h; ++y)
            for (int x = -1; x <= r.w; ++x) {
                int cx = std::clamp(x, 0, r.w - 1), cy = std::clamp(y, 0, r.h - 1);
                uint32_t want = 0xff000000u | tag << 16 | uint32_t(cy) << 8 | uint32_t(cx);
                ASSERT_EQ(got[size_t(y + 1) * (r.w + 2) + (x + 1)], want)
                    << "raster " << tag << " at " << x << "," << y;
            }
    }
}

TEST_F(AtlasTest, FreedRoomIsReusedAndAnEmptiedPageIsLetGo) {
    ASSERT_TRUE(renderer);
    // Fill more than one page with rows of equal rasters.
    std::vector<TextureAtlas::Slot> slots;
    while (atlas->PageCount() < 2) slots.push_back(atlas->Add(Raster(30, 30, 2)));
    const size_t onePage = slots.size() - 1;
    SDL_Texture* first = slots.front().Texture();
    // Rasters dropped from the middle of the first page make room there for others of any height that fits.
    SDL_Rect freed = slots[3].Rect();
    slots[3] = {};
    slots[4] = {};
    TextureAtlas::Slot wide = atlas->Add(Raster(62, 26, 3));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide.Texture(), first);
    EXPECT_EQ(wide.Rect().x, freed.x) << "the two freed runs of the shelf joined";
    EXPECT_EQ(wide.Rect().y, freed.y);
    // The last page's rasters go: the page goes with them.
    slots.resize(onePage);
    EXPECT_EQ(atlas->PageCount(), 1u);
    // Every raster goes: the one page left is empty and takes a raster as tall as itself allows.
    slots.clear();
    wide = {};
    TextureAtlas::Slot tall = atlas->Add(Raster(20, atlas->MaxSide(), 4));
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall.Rect().y, 1) << "the emptied shelves gave their rows back";
    EXPECT_EQ(atlas->PageCount(), 1u);
}

TEST_F(AtlasTest, CompactEmptiesASparsePageIntoTheRoomOfTheOthers) {
    ASSERT_TRUE(renderer);
    std::vector<TextureAtlas::Slot> slots;
    while (atlas->PageCount() < 2) slots.push_back(atlas->Add(Raster(30, 30, uint32_t(slots.size()))));
    TextureAtlas::Slot& last = slots.back();  // alone on the second page; the first is full
    SDL_Texture* first = slots.front().Texture();
    ASSERT_NE(last.Texture(), first);
    EXPECT_FALSE(atlas->Compact()) << "nowhere to go";
    EXPECT_EQ(atlas->PageCount(), 2u);

    for (size_t i = 10; i + 1 < slots.size(); ++i) slots[i] = {};  // the first page mostly empties
    ASSERT_TRUE(atlas->Compact());
    EXPECT_EQ(atlas->PageCount(), 1u);
    EXPECT_EQ(last.Texture(), first);
    const SDL_Rect& r = last.Rect();
    const uint32_t tag = uint32_t(slots.size() - 1);
    std::vector<uint32_t> got = Read(last.Texture(), {r.x - 1, r.y - 1, r.w + 2, r.h + 2});
    for (int y = -1; y <= r.h; ++y)
        for (int x = -1; x <= r.w; ++x) {
            uint32_t want = 0xff000000u | tag << 16 | uint32_t(std::clamp(y, 0, r.h - 1)) << 8 |
                            uint32_t(std::clamp(x, 0, r.w - 1));
            ASSERT_EQ(got[size_t(y + 1) * (r.w + 2) + (x + 1)], want) << "moved raster at " << x << "," << y;
        }
    for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(Overlap(slots[i].Rect(), r)) << i;
    // The moved slot gives its room back where it lies now.
    slots.clear();
    EXPECT_TRUE(atlas->Add(Raster(20, atlas->MaxSide(), 1)));
    EXPECT_EQ(atlas->PageCount(), 1u);
}

TEST_F(AtlasTest, RastersLargerThanHalfAPageAreLeftToTexturesOfTheirOwn) {
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(atlas->Add(Raster(atlas->MaxSide(), 4, 0)));
    EXPECT_FALSE(atlas->Add(Raster(atlas->MaxSide() + 1, 4, 0)));
    EXPECT_FALSE(atlas->Add(Raster(4, kPage, 0)));
    EXPECT_FALSE(atlas->Add(Pixels{}));
}

}  // namespace
