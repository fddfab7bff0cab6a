/* Loaded with LD_PRELOAD by first_frame.sh. At the first frame a program shows (through an SDL
 * renderer, or straight from the window's surface) it prints the time since FF_T0_NS, the
 * monotonic clock in nanoseconds taken just before the program was started, and how the frame
 * was shown; then it ends the process. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#define REAL(name)                      \
    static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static void first_frame(const char* shown_by) {
    const char* t0 = getenv("FF_T0_NS");
    if (!t0) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec - atoll(t0);
    const char* video = SDL_GetCurrentVideoDriver();
    fprintf(stderr, "first_frame_ms=%.2f renderer=%s video=%s\n", ns / 1e6, shown_by,
            video ? video : "?");
    _exit(0);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    real_SDL_RenderPresent(renderer);
    SDL_RendererInfo info;
    first_frame(SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?");
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    REAL(SDL_UpdateWindowSurface);
    const int result = real_SDL_UpdateWindowSurface(window);
    first_frame("window-surface");
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    REAL(SDL_UpdateWindowSurfaceRects);
    const int result = real_SDL_UpdateWindowSurfaceRects(window, rects, count);
    first_frame("window-surface");
    return result;
}
