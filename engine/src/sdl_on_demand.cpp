// The SDL library, opened on the program's first call into it. A headless run never makes one, so it does
// not map SDL and the forty-odd libraries SDL itself links (sound servers, window systems, codecs): they were
// a third of a headless start-up. Each SDL function the program calls is defined here and forwards to the
// real one, looked up on its own first call; the compiler checks every line against SDL's header.
//
// A call the program newly makes fails the link ("undefined reference to SDL_..."): add its line here, as
// the header declares it. The executable exports none of these, so libraries that link SDL themselves (the
// mixer) reach SDL directly.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

namespace {

// The versioned name is the one a plain runtime install provides; the bare libSDL2.so usually
// comes only with the development package. With no slash in it, dlopen looks along the loader's
// usual search path. If a library that links SDL has already brought in this same name, dlopen
// hands back that loaded copy, so the program and that library share one SDL state. The major
// version here has to match the SDL.h included above, because the forwarders below take their
// signatures from that header.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// Without SDL the program cannot go on: it would have failed to start, had SDL been linked.
[[noreturn]] void Missing(const char* what, const char* why) {
    // `what` is the library's name or a function's name, depending on who calls. dlerror may
    // return null, and printing null through %s is undefined, hence the fallback text.
    std::fprintf(stderr, "snoot: cannot load %s: %s\n", what, why ? why : "unknown error");
    // There is no value to return that would suit every forwarder, and carrying on would mean
    // calling through a null pointer. Since this does not return, Library and Find hand out only
    // non-null results.
    std::abort();
}

// Gives every lookup the same handle. The first caller opens the library, and later calls just
// return the stored pointer.
void* Library() {
    // A static inside a function is initialised when control first reaches it, which is what
    // delays the load; at namespace scope it would run at program start and map SDL for headless
    // runs too. The language also guarantees that this happens once: if two threads make their
    // first SDL calls together, one opens the library and the other waits for it.
    static void* const handle = [] {
        // RTLD_NOW resolves all of SDL's own references at once, so a broken install fails here
        // with a message and not at some later call. RTLD_GLOBAL makes SDL's symbols visible to
        // libraries loaded afterwards. The handle is not closed because each forwarder keeps a
        // pointer into the library, and closing it could leave those pointers dangling.
        void* h = dlopen(kLibrary, RTLD_NOW | RTLD_GLOBAL);  // kept for the process's life
        // dlerror describes the latest failure and is reset by reading it, so it is read right
        // here, before anything else can touch it. SDL_GetError would be no use: it is itself a
        // forwarder and would come back into Library while the handle is still being set up.
        if (!h) Missing(kLibrary, dlerror());
        return h;
    }();
    return handle;
}

// F is the exact pointer type of the wanted function, and the caller must pair it with the right
// name: nothing at run time checks that the two agree. SNOOT_SDL derives both from one token,
// which keeps them in step.
template <class F>
F Find(const char* name) {
    // Searching through the handle looks in SDL and the libraries it depends on, not in the
    // executable. That matters because the executable defines functions with the same names: a
    // lookup that found one of those would make the forwarder call itself without end.
    void* f = dlsym(Library(), name);
    // An installed SDL older than the header can open without trouble and still lack a newer
    // function. That shows up here, on the first call of that function, and the message names it.
    if (!f) Missing(name, dlerror());
    // dlsym returns a data pointer; turning it into a function pointer is left to the platform by
    // C++, and POSIX systems support it.
    return reinterpret_cast<F>(f);
}

}  // namespace

// SNOOT_SDL(void, SDL_Delay, (Uint32 ms), (ms)) defines SDL_Delay(Uint32 ms), which looks up
// "SDL_Delay" on its first call, keeps the pointer in `real` and ends in return real(ms); C++
// allows that return for void too. Parameters and arguments come in their own parentheses so that
// their commas do not split the macro's arguments. A function with a variable argument list cannot
// be forwarded this way. Names that SDL.h defines as macros need a line for the function behind
// them: SDL_BlitSurface, for instance, is SDL_UpperBlit.
#define SNOOT_SDL(Result, name, params, args)                    \
    extern "C" Result name params {                              \
        static const auto real = Find<decltype(&::name)>(#name); \
        return real args;                                        \
    }

// clang-format off
SNOOT_SDL(int, SDL_BuildAudioCVT, (SDL_AudioCVT* cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate), (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
SNOOT_SDL(int, SDL_ConvertAudio, (SDL_AudioCVT* cvt), (cvt))
SNOOT_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
SNOOT_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom, (void* pixels, int width, int height, int depth, int pitch, Uint32 format), (pixels, width, height, depth, pitch, format))
SNOOT_SDL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags))
SNOOT_SDL(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface* surface), (surface))
SNOOT_SDL(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
SNOOT_SDL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
SNOOT_SDL(void, SDL_Delay, (Uint32 ms), (ms))
SNOOT_SDL(void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
SNOOT_SDL(void, SDL_DestroyTexture, (SDL_Texture* texture), (texture))
SNOOT_SDL(void, SDL_DestroyWindow, (SDL_Window* window), (window))
SNOOT_SDL(int, SDL_FillRect, (SDL_Surface* dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
SNOOT_SDL(void, SDL_FreeSurface, (SDL_Surface* surface), (surface))
SNOOT_SDL(void, SDL_FreeWAV, (Uint8* audio_buf), (audio_buf))
SNOOT_SDL(void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
SNOOT_SDL(void, SDL_GameControllerClose, (SDL_GameController* gamecontroller), (gamecontroller))
SNOOT_SDL(Sint16, SDL_GameControllerGetAxis, (SDL_GameController* gamecontroller, SDL_GameControllerAxis axis), (gamecontroller, axis))
SNOOT_SDL(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController* gamecontroller), (gamecontroller))
SNOOT_SDL(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
SNOOT_SDL(const char*, SDL_GetCurrentVideoDriver, (), ())
SNOOT_SDL(SDL_bool, SDL_GetHintBoolean, (const char* name, SDL_bool default_value), (name, default_value))
SNOOT_SDL(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
SNOOT_SDL(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
SNOOT_SDL(const char*, SDL_GetError, (), ())
SNOOT_SDL(SDL_Keycode, SDL_GetKeyFromName, (const char* name), (name))
SNOOT_SDL(int, SDL_GetNumVideoDisplays, (), ())
SNOOT_SDL(Uint64, SDL_GetPerformanceCounter, (), ())
SNOOT_SDL(Uint64, SDL_GetPerformanceFrequency, (), ())
SNOOT_SDL(SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer* renderer), (renderer))
SNOOT_SDL(SDL_Renderer*, SDL_GetRenderer, (SDL_Window* window), (window))
SNOOT_SDL(int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info))
SNOOT_SDL(int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h))
SNOOT_SDL(SDL_Scancode, SDL_GetScancodeFromKey, (SDL_Keycode key), (key))
SNOOT_SDL(Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window))
SNOOT_SDL(Uint32, SDL_GetWindowID, (SDL_Window* window), (window))
SNOOT_SDL(void, SDL_GetWindowPosition, (SDL_Window* window, int* x, int* y), (window, x, y))
SNOOT_SDL(void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
SNOOT_SDL(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window* window), (window))
SNOOT_SDL(SDL_bool, SDL_HasSurfaceRLE, (SDL_Surface* surface), (surface))
SNOOT_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
SNOOT_SDL(SDL_bool, SDL_IntersectRect, (const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result), (A, B, result))
SNOOT_SDL(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
SNOOT_SDL(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick* joystick), (joystick))
SNOOT_SDL(SDL_AudioSpec*, SDL_LoadWAV_RW, (SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len), (src, freesrc, spec, audio_buf, audio_len))
SNOOT_SDL(Uint32, SDL_MapRGB, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b), (format, r, g, b))
SNOOT_SDL(Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a))
SNOOT_SDL(int, SDL_NumJoysticks, (), ())
SNOOT_SDL(int, SDL_PollEvent, (SDL_Event* event), (event))
SNOOT_SDL(int, SDL_PushEvent, (SDL_Event* event), (event))
SNOOT_SDL(int, SDL_QueryTexture, (SDL_Texture* texture, Uint32* format, int* access, int* w, int* h), (texture, format, access, w, h))
SNOOT_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SNOOT_SDL(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
SNOOT_SDL(void, SDL_RaiseWindow, (SDL_Window* window), (window))
SNOOT_SDL(int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer))
SNOOT_SDL(int, SDL_RenderCopy, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect), (renderer, texture, srcrect, dstrect))
SNOOT_SDL(int, SDL_RenderFillRectF, (SDL_Renderer* renderer, const SDL_FRect* rect), (renderer, rect))
SNOOT_SDL(int, SDL_RenderFlush, (SDL_Renderer* renderer), (renderer))
SNOOT_SDL(int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
SNOOT_SDL(void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
SNOOT_SDL(int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch))
SNOOT_SDL(int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
SNOOT_SDL(void, SDL_RestoreWindow, (SDL_Window* window), (window))
SNOOT_SDL(SDL_bool, SDL_SetClipRect, (SDL_Surface* surface, const SDL_Rect* rect), (surface, rect))
SNOOT_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
SNOOT_SDL(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode))
SNOOT_SDL(int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
SNOOT_SDL(int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture), (renderer, texture))
SNOOT_SDL(int, SDL_SetSurfaceAlphaMod, (SDL_Surface* surface, Uint8 alpha), (surface, alpha))
SNOOT_SDL(int, SDL_SetSurfaceBlendMode, (SDL_Surface* surface, SDL_BlendMode blendMode), (surface, blendMode))
SNOOT_SDL(int, SDL_SetSurfaceColorMod, (SDL_Surface* surface, Uint8 r, Uint8 g, Uint8 b), (surface, r, g, b))
SNOOT_SDL(int, SDL_SetSurfaceRLE, (SDL_Surface* surface, int flag), (surface, flag))
SNOOT_SDL(int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha))
SNOOT_SDL(int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode))
SNOOT_SDL(int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
SNOOT_SDL(int, SDL_SetWindowFullscreen, (SDL_Window* window, Uint32 flags), (window, flags))
SNOOT_SDL(void, SDL_SetWindowIcon, (SDL_Window* window, SDL_Surface* icon), (window, icon))
SNOOT_SDL(void, SDL_SetWindowPosition, (SDL_Window* window, int x, int y), (window, x, y))
SNOOT_SDL(void, SDL_SetWindowSize, (SDL_Window* window, int w, int h), (window, w, h))
SNOOT_SDL(int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch), (texture, rect, pixels, pitch))
SNOOT_SDL(int, SDL_UpdateWindowSurface, (SDL_Window* window), (window))
SNOOT_SDL(int, SDL_UpdateWindowSurfaceRects, (SDL_Window* window, const SDL_Rect* rects, int numrects), (window, rects, numrects))
SNOOT_SDL(int, SDL_UpperBlit, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), (src, srcrect, dst, dstrect))
SNOOT_SDL(int, SDL_UpperBlitScaled, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), (src, srcrect, dst, dstrect))
SNOOT_SDL(char*, SDL_getenv, (const char* name), (name))
// clang-format on
