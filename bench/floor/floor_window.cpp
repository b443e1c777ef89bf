// The desktop's floor: an SDL window of the app's first size that only waits
// for events, with the app's title, to measure the app against.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* w = SDL_CreateWindow("Floor Window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960,
                                     SDL_WINDOW_RESIZABLE);
    if (w == nullptr) return 1;
    SDL_Surface* s = SDL_GetWindowSurface(w);
    if (s != nullptr) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 246, 243, 236));
        SDL_UpdateWindowSurface(w);
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e) != 0)
        if (e.type == SDL_QUIT) break;
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
