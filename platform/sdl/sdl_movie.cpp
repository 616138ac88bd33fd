// The full-window movie's picture in the SDL backend: its own texture drawn
// over the game's in the one renderer.
#include "platform/movie/movie_backend.h"
#include "platform/sdl/sdl_private.h"

// Keeps the latest movie frame in a texture between calls, so SdlDrawMovie can paint it again
// without new pixels; a null texture means nothing to draw.
static SDL_Texture* s_pMovieTexture;
static SDL_Rect s_rcMovie;

void MovieBackendShow(PLATWND, const uint8_t* pb, int x, int y, int cx, int cy) {
    if (!g_sdl.pRenderer) return;
    // A texture's size is fixed at creation; a mere move keeps it and changes only the rectangle.
    if (s_pMovieTexture && (s_rcMovie.w != cx || s_rcMovie.h != cy)) {
        SDL_DestroyTexture(s_pMovieTexture);
        s_pMovieTexture = nullptr;
    }
    if (!s_pMovieTexture) {
        s_pMovieTexture =
            SDL_CreateTexture(g_sdl.pRenderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, cx, cy);
        if (!s_pMovieTexture) return;
    }
    s_rcMovie = SDL_Rect{x, y, cx, cy};
    // Rows must be packed without padding: 640 pixels make a pitch of 1920 bytes.
    SDL_UpdateTexture(s_pMovieTexture, nullptr, pb, cx * 3);
    g_sdl.bDrawn = true;
    SdlRedraw();
}

void MovieBackendHide(PLATWND) {
    if (s_pMovieTexture) SDL_DestroyTexture(s_pMovieTexture);
    // Cleared so that later draws skip the destroyed texture and a repeated hide does nothing.
    s_pMovieTexture = nullptr;
}

void SdlDrawMovie() {
    if (s_pMovieTexture && g_sdl.pRenderer) SDL_RenderCopy(g_sdl.pRenderer, s_pMovieTexture, nullptr, &s_rcMovie);
}
