#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/media/movie_writer.h"
#include "sample/make/sample_draw.h"
#include "sample/make/sample_pictures.h"
#include "sample/make/sample_sounds.h"
#include "tools/testgame/tiny_game.h"
#include "tools/media/wav_writer.h"

namespace fs = std::filesystem;

namespace {

// The IPA faces the game's glyphs come from, when the machine has them.
const char* const kaszFontFiles[][2] = {
    {"font\\m.ttf", "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"},
    {"font\\g.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"},
};

int32_t HeaderInt(const std::vector<uint8_t>& ab, size_t i) {
    int32_t v = 0;
    if (i + 4 <= ab.size()) memcpy(&v, ab.data() + i, 4);
    return v;
}

// A sample picture at an 80th of its size (at least a pixel), so that
// pictures of one size keep one size: masks fit their pictures, rules their
// layers. A 24-bit picture keeps the pixel at the middle of each 80 x 80
// block, so that click maps still answer where their buttons stand.
std::vector<uint8_t> Shrunk(const std::vector<uint8_t>& abBmp, uint8_t bSeed) {
    const int32_t iHeight = HeaderInt(abBmp, 22);
    const int w = std::abs(HeaderInt(abBmp, 18)), h = std::abs(iHeight);
    const int iBits = abBmp.size() > 29 ? abBmp[28] : 24;
    const int tw = std::max(1, (w + 79) / 80), th = std::max(1, (h + 79) / 80);
    const size_t cbRow = ((size_t)w * 3 + 3) & ~(size_t)3, iBits0 = (size_t)HeaderInt(abBmp, 10);
    if (iBits != 24 || w == 0 || iBits0 + cbRow * (size_t)h > abBmp.size()) {
        return iBits == 24 ? TinyBmp24(tw, th, bSeed) : TinyBmp8Grey(tw, th, bSeed);
    }
    Pic pic(tw, th);
    for (int y = 0; y < th; y++) {
        for (int x = 0; x < tw; x++) {
            const int sx = std::min(w - 1, 80 * x + 40), sy = std::min(h - 1, 80 * y + 40);
            const size_t iRow = iHeight > 0 ? (size_t)(h - 1 - sy) : (size_t)sy;
            const uint8_t* p = abBmp.data() + iBits0 + iRow * cbRow + 3 * (size_t)sx;
            pic.Set(x, y, (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0]);
        }
    }
    return Bmp(pic);
}

bool WriteHost(const fs::path& p, const std::vector<uint8_t>& ab, std::string* pErr) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return QpfWriteHostFile(p.string().c_str(), ab, pErr);
}

}  // namespace

bool TinyGameWriteMedia(const std::string& sGameDir, std::vector<QPFINPUT>* pPictures, std::string* pErr) {
    const fs::path game = sGameDir;
    std::set<std::string> setHave;
    for (const QPFINPUT& e : *pPictures) setHave.insert(e.sName);
    uint8_t bSeed = 20;
    for (const QPFINPUT& e : SamplePictureEntries()) {
        if (setHave.insert(e.sName).second)
            pPictures->push_back({e.sName, Shrunk(e.abData, bSeed++), (bSeed & 1) != 0});
    }

    std::vector<uint8_t> ab;
    if (!SampleBuildSoundPack(&ab, pErr) || !WriteHost(game / "pac" / "wsd.qpf", ab, pErr)) return false;
    // A quarter second of a tone under both track names the scenario plays.
    if (!OggEncode(1, 22050, ToneSine(1, 22050, 5512, 440, 8000), 0.1f, &ab, pErr) ||
        !WriteHost(game / "bgm" / "sample.ogg", ab, pErr) || !WriteHost(game / "bgm" / "OP2.ogg", ab, pErr)) {
        return false;
    }

    MOVIEPARAMS movie;
    movie.iWidth = TINY_GAME_WIDTH;
    movie.iHeight = TINY_GAME_HEIGHT;
    movie.iFrames = 4;
    movie.fnDraw = [](int n, uint8_t* pb, int iStride) {
        MovieFillSolid(pb, iStride, TINY_GAME_WIDTH, TINY_GAME_HEIGHT, 0x204080u * (unsigned)(n + 1));
    };
    std::error_code ec;
    fs::create_directories(game / "movie", ec);
    if (!WriteMovie((game / "movie" / "bars.avi").string(), movie, pErr)) return false;
    // The full-window movie plays any container its probe finds: the same
    // file under the name the movie command asks for.
    fs::copy_file(game / "movie" / "bars.avi", game / "movie" / "velorand.mpg", fs::copy_options::overwrite_existing,
                  ec);
    if (ec) {
        *pErr = "movie: " + ec.message();
        return false;
    }

    std::vector<QPFINPUT> aFonts;
    for (const auto& f : kaszFontFiles) {
        std::ifstream in(f[1], std::ios::binary);
        if (in) aFonts.push_back({f[0], std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), false});
    }
    aFonts.push_back({"font\\bad.ttf", {1, 2, 3}, false});
    return QpfBuild(aFonts, &ab, pErr) && WriteHost(game / "pac" / "font.qpf", ab, pErr);
}
