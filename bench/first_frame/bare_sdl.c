/* The yardstick of the first-frame script: the least a program can do to
 * show a 640 x 480 picture through one SDL renderer, as the game does (a
 * window, a renderer, a BGR24 streaming texture updated once, one present). */
#include <SDL.h>
#include <string.h>

int main(void) {
    static unsigned char abPixels[640 * 480 * 3];
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* pWindow = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
    SDL_Renderer* pRenderer = pWindow ? SDL_CreateRenderer(pWindow, -1, 0) : NULL;
    SDL_Texture* pTexture =
        pRenderer ? SDL_CreateTexture(pRenderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, 640, 480) : NULL;
    if (!pTexture) return 1;
    memset(abPixels, 0x80, sizeof abPixels);
    SDL_UpdateTexture(pTexture, NULL, abPixels, 640 * 3);
    SDL_RenderClear(pRenderer);
    SDL_RenderCopy(pRenderer, pTexture, NULL, NULL);
    SDL_RenderPresent(pRenderer);
    SDL_Quit();
    return 0;
}
