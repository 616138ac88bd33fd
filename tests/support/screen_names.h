// The names of the pictures and sounds the built-in screens load, taken
// from the engine itself: every screen's build run over a game folder, its
// picture requests recorded with their cells, and the fixed tables of the
// gallery, the replay menus and the sound mode. The sample name test checks
// that the sample holds them all; the game makers' guide lists them.
#pragma once
#include <string>
#include <vector>

// One picture a screen's build asked for.
struct SCREENPICTURE {
    std::string sName;
    int iGroup = 0, iIndex = 0;
    int iResult = 0;                    // LayerLoad's result: 0 loaded
    int x = 0, y = 0;                   // where the build left the layer
    std::vector<std::string> asMaskOf;  // the pictures whose mask this one is
};

// The pictures of one game mode's build, in the order asked (a name asked
// again for the same cell is kept once).
struct SCREENPICTURES {
    int iMode = 0;
    std::vector<SCREENPICTURE> aPictures;
};

// Runs the build of every game mode 1..15 (the choice once for each count
// of answers) for two frames, as a hand-over from the story, over the game
// set up in the current folder. The layer-load hook is taken for the runs
// and given back afterwards.
std::vector<SCREENPICTURES> ScreenPicturesCollect();
// The pictures one call of pfnLoad asks for (the option screen's controls,
// which the game reset loads), under game mode iMode.
SCREENPICTURES ScreenPicturesOf(int iMode, void (*pfnLoad)());

// The unlock flags: the clear flags, the tracks heard, every gallery
// picture seen, both replay menus' scenes.
void ScreenUnlockEverything();

// The English name of a game mode's screen.
const char* ScreenModeName(int iMode);

// The fixed tables' names, in table order: the gallery's pictures, the
// thumbnails its pages read (each slot's first picture), the replay menus'
// thumbnails.
std::vector<std::string> GalleryPictureNames();
std::vector<std::string> GalleryThumbNames();
std::vector<std::string> KaisouThumbNames();
std::vector<std::string> MousouThumbNames();
// The sound mode's tracks, rows 1..17.
std::vector<std::string> SoundModeTrackNames();
