#include <snoot/renderer.h>

#include <cstring>
#include <string>

#include <SDL2/SDL.h>

#include "render/compositor.h"
#include "render/surface_compositor.h"
#include "render/texture_compositor.h"

namespace snoot {

namespace internal {
std::unique_ptr<Renderer> WrapCompositor(std::unique_ptr<Compositor> compositor) {
    return std::unique_ptr<Renderer>(new Renderer(std::move(compositor)));
}
}  // namespace internal

Renderer::Renderer(std::unique_ptr<internal::Compositor> compositor) : _compositor(std::move(compositor)) {}
Renderer::~Renderer() = default;

namespace {

constexpr const char* kForceTexturesHint = "SNOOT_RENDER_TEXTURES";
constexpr const char* kAtlasHint = "SNOOT_TEXTURE_ATLAS";

// OpenGL drawn by the processor (Mesa's llvmpipe or softpipe, as under Xvfb or on a machine without a GPU
// driver) calls itself accelerated, yet redraws every pixel of every frame on the processor. Compositing our
// own surface there lets still frames and unchanged parts cost nothing.
bool RasterisesOnTheProcessor(const SDL_RendererInfo& info) {
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindow(void* sdlWindow, std::string* error,
                                                    RendererOptions options) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) {
        internal::SetError(error, "renderer: no window");
        return nullptr;
    }
    // SDL's software renderer draws textured triangles wrongly in some cases (a mirrored and turned quad) and
    // crashes on large ones, so without a GPU the window gets the same surface compositing as headless
    // frames.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r) {
        SDL_RendererInfo info;
        // SNOOT_RENDER_TEXTURES=1 (an environment variable, or an SDL hint) keeps the textures where OpenGL
        // is drawn by the processor, to check and measure the GPU path under Xvfb.
        const bool forced = SDL_GetHintBoolean(kForceTexturesHint, SDL_FALSE);
        bool usable = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                      (info.flags & SDL_RENDERER_TARGETTEXTURE) &&
                      (forced || !RasterisesOnTheProcessor(info));
        if (usable) {
            // SNOOT_TEXTURE_ATLAS=0: every raster in a texture of its own, to compare the atlas with.
            options.atlas = options.atlas && SDL_GetHintBoolean(kAtlasHint, SDL_TRUE);
            auto compositor = internal::TextureCompositor::Create(r, options, error);
            if (!compositor) return nullptr;
            return internal::WrapCompositor(std::move(compositor));
        }
        SDL_DestroyRenderer(r);
    }
    // Left to itself SDL shows a window's surface through an OpenGL texture, which here is drawn by the
    // processor again, the whole window every frame: the plain X11 (shared memory) path sends only the
    // redrawn parts.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto compositor = internal::SurfaceCompositor::Create(options, error, window);
    if (!compositor) return nullptr;
    return internal::WrapCompositor(std::move(compositor));
}

std::unique_ptr<Renderer> Renderer::CreateTexturedHeadless(int width, int height, std::string* error,
                                                           RendererOptions options) {
    auto compositor = internal::TextureCompositor::CreateInMemory(width, height, options, error);
    if (!compositor) return nullptr;
    return internal::WrapCompositor(std::move(compositor));
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(std::string* error, RendererOptions options) {
    auto compositor = internal::SurfaceCompositor::Create(options, error);
    if (!compositor) return nullptr;
    return internal::WrapCompositor(std::move(compositor));
}

bool Renderer::Render(const DrawList& list, int width, int height, Color clear, std::string* error) {
    return _compositor->Render(list, width, height, clear, error);
}

void Renderer::Present() {
    _compositor->Present();
}

Image Renderer::ReadPixels(std::string* error) {
    return _compositor->ReadPixels(error);
}

Image Renderer::RenderOffscreen(const DrawList& list, int width, int height, Color clear,
                                std::string* error) {
    return _compositor->RenderOffscreen(list, width, height, clear, error);
}

int Renderer::Prepare(std::span<const PictureItem> items, int most) {
    return _compositor->Prepare(items, most);
}

Vec2 Renderer::MeasureText(const TextItem& text) {
    return _compositor->MeasureText(text);
}
const RenderStats& Renderer::Stats() const {
    return _compositor->Stats();
}
void Renderer::ClearCache() {
    _compositor->ClearCache();
}
void Renderer::Invalidate() {
    _compositor->Invalidate();
}
bool Renderer::IsHeadless() const {
    return _compositor->IsHeadless();
}

}  // namespace snoot
