// The movie-layer command and the compositor's side of it, on scripts run by
// the engine over a generated 160 x 120 AVI in a 640 x 480 game.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "layer/cmd/layer_cmd_fixture.h"
#include "layer/layer.h"
#include "movie/movie.h"
#include "movie_fixture.h"

namespace {

#define MSG_NO_MOVIE "ムービーを再生できません。\n\nシステムで対応していないフォーマットです。"
// Also the answer for a folder, a pipe and a path that climbs out with "..", not just for a name
// that is not there.
#define MSG_MOVIE_MISSING "Velorandi\n\n[データエラー]\nムービーファイルが存在しません。"

// Gives each test two AVI files that differ in length, 5 frames in bars.avi and 9 in other.avi, so
// that the length of the open stream tells which file was opened.
class MovieLayerTest : public LayerCmdTest {
protected:
    void SetUp() override {
        LayerCmdTest::SetUp();
        // An empty file whose only use is that the movie folder exists before the AVI files are
        // written into it.
        dir.Write("movie/keep", std::string());
        WriteBlockMovie(dir.Path() + "/movie/bars.avi", "rawvideo", 5);
        WriteBlockMovie(dir.Path() + "/movie/other.avi", "rawvideo", 9);
    }
    // Screen pixel (x, y), y from the top, as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        // Rows are stored bottom up, without padding, three bytes a pixel in the order blue,
        // green, red. At 640 x 480 the top left pixel is in row 479, at byte 479 * 640 * 3 =
        // 919680.
        const uint8_t* p = LayerPixelsAt(iScreenGroup, 0) + ((size_t)(iScreenHeight - 1 - y) * iScreenWidth + x) * 3;
        return (uint32_t)p[2] << 16 | p[1] << 8 | p[0];
    }
    // Whether the screen is frame n stretched 4 times, except the rectangle
    // [0, w) x [0, h) at the top left.
    bool ScreenIsFrame(int n, int w = 0, int h = 0) const {
        // Dividing by 4 undoes the stretch from 160 x 120 to 640 x 480: screen pixel (639, 479)
        // must be movie pixel (159, 119). With the default w and h of 0 no pixel is left out.
        for (int y = 0; y < iScreenHeight; y++)
            for (int x = 0; x < iScreenWidth; x++)
                if ((x >= w || y >= h) && At(x, y) != MovieFramePixel(n, x / 4, y / 4, 160, 120)) return false;
        return true;
    }
    // The length of the one open stream, which all movie layers share; it is not kept per layer.
    int FrameCount() const { return iAviLength; }
};

TEST_F(MovieLayerTest, OneFramePerWaitStretchedToTheGameUnderAPicture) {
    ASSERT_TRUE(
        Start("MOVIELAYER GROUP=2, FILE=\"movie\\bars.avi\", FRAME=0\n"
              "LAYER GROUP=3, FILE=\"" PIC_A "\"\n"
              "WAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, FRAME=1\nWAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, FRAME=4\nWAIT FRAMES=1\n"));
    for (int n : {0, 1, 4}) {
        Step();
        ASSERT_EQ(Boxes(), std::vector<std::string>{});
        EXPECT_EQ(bRedraw, 1);
        // Cleared by hand, so that the 1 expected on the next pass must come from that step's
        // change of FRAME.
        bRedraw = 0;
        LayerCompose();
        // The 4 x 2 pixels of the picture in group 3 are left out here and checked by two of their
        // corners below.
        EXPECT_TRUE(ScreenIsFrame(n, 4, 2)) << "frame " << n;
        // The picture above the movie is composed over it.
        EXPECT_EQ(At(0, 0), 0x102030u);
        EXPECT_EQ(At(3, 1), 0x102030u);
        EXPECT_EQ(rcDirty.right, iScreenWidth);
        EXPECT_EQ(rcDirty.bottom, iScreenHeight);
    }
    EXPECT_EQ(cAviState, 3);
    EXPECT_EQ(FrameCount(), 5);
    const LAYER* pl = LayerAt(2, 1);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->cKind, LAYER_MOVIE);
    // The layer takes the size of the game, not the 160 x 120 of the file.
    EXPECT_EQ(pl->iWidth, 640);
    EXPECT_EQ(pl->iHeight, 480);
    // Still one layer after three commands: a MOVIELAYER without FILE changes the layer already in
    // the cell.
    EXPECT_EQ(aiGroupLayerCount[2], 1);
}

TEST_F(MovieLayerTest, FramesOutsideTheStreamShowTheLayersBelow) {
    // Each frame outside the stream comes straight after a shown frame, so
    // that the layers below must be composed again for it.
    for (const char* szFrame : {"-1", "5", "6"}) {
        SCOPED_TRACE(szFrame);
        // Restarts the fixture by hand for each frame number; the framework's own TearDown then
        // ends the last pass. The stream has frames 0 to 4, so 5 is the first number past its end.
        TearDown();
        SetUp();
        ASSERT_TRUE(Start(std::string("LAYER GROUP=1, FILE=\"" PIC_B "\"\n"
                                      "MOVIELAYER GROUP=2, FILE=\"movie\\bars.avi\", FRAME=4\nWAIT FRAMES=1\n"
                                      "MOVIELAYER GROUP=2, FRAME=") +
                          szFrame + "\nWAIT FRAMES=1\n"));
        Step();
        LayerCompose();
        EXPECT_TRUE(ScreenIsFrame(4));
        Step();
        LayerCompose();
        EXPECT_EQ(At(0, 0), 0x405060u);
        EXPECT_EQ(At(5, 2), 0x405060u);
        // The picture in group 1 ends at x = 5, so this is the first pixel to its right. Black
        // here shows that nothing of frame 4 was left behind.
        EXPECT_EQ(At(6, 0), 0u);
        EXPECT_EQ(At(639, 479), 0u);
        EXPECT_EQ(rcDirty.right, iScreenWidth);
    }
}

TEST_F(MovieLayerTest, ASecondFileShowsTheOpenStream) {
    ASSERT_TRUE(
        Start("MOVIELAYER GROUP=2, FILE=\"movie\\bars.avi\", FRAME=1\n"
              "MOVIELAYER GROUP=4, INDEX=3, FILE=\"movie\\other.avi\", FRAME=3\n"
              "LAYER GROUP=5, FILE=\"movie\\other.avi\"\n"));
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    // 5 is the length of bars.avi; had the second command opened its own file, this would be 9.
    EXPECT_EQ(FrameCount(), 5);
    // The avi picture keeps the frame the command set.
    EXPECT_EQ(iAviFrame, 3);
    ASSERT_NE(LayerAt(5, 1), nullptr);
    EXPECT_EQ(LayerAt(5, 1)->cKind, LAYER_MOVIE);
    LayerCompose();
    // Group 2 asked for frame 1, but there is a single frame number for the stream and the last
    // command to set it wins.
    EXPECT_TRUE(ScreenIsFrame(3));
    // A new movie layer starts the stream's frame again at 0.
    TearDown();
    SetUp();
    ASSERT_TRUE(
        Start("MOVIELAYER GROUP=2, FILE=\"movie\\bars.avi\", FRAME=3\n"
              "MOVIELAYER GROUP=4, FILE=\"movie\\other.avi\"\n"));
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    // The 3 set by the first command does not carry over to a new layer whose command has no
    // FRAME.
    EXPECT_EQ(iAviFrame, 0);
    ASSERT_NE(LayerAt(4, 1), nullptr);
    EXPECT_EQ(LayerAt(4, 1)->cKind, LAYER_MOVIE);
}

TEST_F(MovieLayerTest, AttributesByTheirOperators) {
    ASSERT_TRUE(
        Start("MOVIELAYER GROUP=2, FILE=\"movie\\bars.avi\", ALPHA=200, X=5, Y=-3, BLEND=1, VISIBLE=0\n"
              "WAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, ALPHA+=100, X*=3, Y/=0\nWAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, ALPHA/=0\nWAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, ALPHA=100, X-=20\nWAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, ALPHA-=200\nWAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, ALPHA=3\nWAIT FRAMES=1\n"
              "MOVIELAYER GROUP=2, ALPHA*=100\nWAIT FRAMES=1\n"));
    // The values after each wait. In the second step alpha is 200 + 100 = 300, held at 256, x is 5
    // * 3 = 15, and the division by zero leaves y at -3. Later 100 - 200 stops at 0, and 3 * 100
    // is held at 256 again.
    struct {
        int16_t sAlpha;
        int32_t x, y;
    } aWant[] = {{200, 5, -3}, {256, 15, -3}, {256, 15, -3}, {100, -5, -3}, {0, -5, -3}, {3, -5, -3}, {256, -5, -3}};
    for (const auto& w : aWant) {
        Step();
        const LAYER* pl = LayerAt(2, 1);
        ASSERT_NE(pl, nullptr);
        // Results of the operators are clamped to 0 to 256 without a message, whereas a plain
        // ALPHA=257 is an error, as the error cases below expect.
        EXPECT_EQ(pl->sAlpha, w.sAlpha);
        EXPECT_EQ(pl->iX, w.x);
        EXPECT_EQ(pl->iY, w.y);
        // Blend and visibility are set by the first command alone and must outlast all the later
        // ones.
        EXPECT_EQ(pl->cBlend, 1);
        EXPECT_EQ(pl->bVisible, 0);
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// A script and the exact text of the single message box it must raise.
struct ERRCASE {
    const char* szScript;
    const char* szBox;
};

TEST_F(MovieLayerTest, ErrorsLeaveTheCellEmptyAndTheIdFree) {
    const ERRCASE aCases[] = {
        {"LAYER GROUP=2, FILE=\"" PIC_A "\"\nMOVIELAYER GROUP=2, FILE=\"movie\\bars.avi\"",
         "レイヤー[2-1] をムービーレイヤーとして指定しましたが、\n指定したレイヤーはすでに存在します。"},
        {"TEXTLAYER GROUP=2, INDEX=3\nMOVIELAYER GROUP=2, INDEX=3, FILE=\"movie\\bars.avi\"",
         "レイヤー[2-3] をムービーレイヤーとして指定しましたが、\n指定したレイヤーはすでに存在します。"},
        {"MOVIELAYER GROUP=2, FRAME=1", "ムービーファイルが指定されていません。"},
        {"MOVIELAYER GROUP=2, FILE=\"movie\\missing.avi\"", MSG_MOVIE_MISSING},
        {"MOVIELAYER GROUP=2, FILE=\"cg\\a.bmp\"", MSG_NO_MOVIE},
        {"MOVIELAYER GROUP=2, FILE=\"..\\movie\\bars.avi\"", MSG_MOVIE_MISSING},  // never found outside
        // No file: a folder, and a pipe, which must not block.
        {"MOVIELAYER GROUP=2, FILE=\"movie\\dir.avi\"", MSG_MOVIE_MISSING},
        {"MOVIELAYER GROUP=2, FILE=\"movie\\pipe.avi\"", MSG_MOVIE_MISSING},
        {"MOVIELAYER GROUP=0, FILE=\"movie\\bars.avi\"",
         "MOVIELAYER[GROUP]\n\n０、または０未満のレイヤーは指定出来ません。"},
        {"MOVIELAYER GROUP=2, INDEX=257, FILE=\"movie\\bars.avi\"",
         "MOVIELAYER[INDEX]\n\n最大使用可能レイヤー数 256 を超える\nレイヤー 257 が指定されました。"},
        {"MOVIELAYER GROUP=2, MASKGROUP=257, FILE=\"movie\\bars.avi\"",
         "MOVIELAYER[MASKGROUP]\n\n最大使用可能レイヤー数 256 を超える\nレイヤー 257 が指定されました。"},
        {"MOVIELAYER GROUP=2, ALPHA=257, FILE=\"movie\\bars.avi\"",
         "MOVIELAYER[ALPHA]\n\n設定できる値は 0 ～ 256 です。"},
        {"MOVIELAYER GROUP=2, BLEND=3, FILE=\"movie\\bars.avi\"", "MOVIELAYER[BLEND]\n\n設定できる値は 0 ～ 2 です。"},
        {"MOVIELAYER GROUP=2, VISIBLE=2, FILE=\"movie\\bars.avi\"",
         "MOVIELAYER[VISIBLE]\n\n設定できる値は 0 ～ 1 です。"},
    };
    for (const ERRCASE& c : aCases) {
        TearDown();
        SetUp();
        // The folder and the pipe can be left from an earlier case, so finding them there already
        // is fine.
        ASSERT_TRUE(mkdir("movie/dir.avi", 0755) == 0 || errno == EEXIST);
        ASSERT_TRUE(mkfifo("movie/pipe.avi", 0644) == 0 || errno == EEXIST);
        ASSERT_TRUE(Start(c.szScript));
        // Taken after the start and before the step, so that the comparisons below see just what
        // the command changed.
        int32_t idFree = LayerFindFreeId();
        int iLayers = ScriptLayerCount();
        Step();
        ASSERT_EQ(Boxes().size(), 1u) << c.szScript;
        EXPECT_EQ(Boxes()[0], c.szBox) << c.szScript;
        EXPECT_EQ(bQuitRequest, 1);
        // These two cases fill the cell themselves, so it is rightly not empty afterwards. The
        // match must be at the very start: "MOVIELAYER GROUP=2" also contains "LAYER GROUP=2", but
        // at offset 5.
        if (strstr(c.szScript, "LAYER GROUP=2") == c.szScript || strstr(c.szScript, "TEXTLAYER") == c.szScript) {
            continue;
        }
        EXPECT_EQ(LayerAt(2, 1), nullptr) << c.szScript;
        EXPECT_EQ(aaiLayerCell[2][1], -1) << c.szScript;
        EXPECT_EQ(LayerFindFreeId(), idFree) << c.szScript;
        EXPECT_EQ(ScriptLayerCount(), iLayers) << c.szScript;
        EXPECT_EQ(cAviState, 0) << c.szScript;
    }
    // Without a group nothing happens.
    TearDown();
    SetUp();
    // A command without GROUP is passed over in silence, and its file is not opened either.
    ASSERT_TRUE(Start("MOVIELAYER FILE=\"movie\\bars.avi\""));
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(cAviState, 0);
}

TEST_F(MovieLayerTest, NoFreeId) {
    ASSERT_TRUE(Start("MOVIELAYER GROUP=2, FILE=\"movie\\bars.avi\""));
    // Every id taken: a stand-in buffer that nothing reads.
    static uint8_t bTaken;
    std::vector<int32_t> aiTaken;
    for (int32_t id = 0; id < LAYER_IDS; id++) {
        // Only free slots are filled and noted, so that real buffers are neither replaced nor
        // cleared afterwards.
        if (!apbLayerPixels[id]) {
            apbLayerPixels[id] = &bTaken;
            aiTaken.push_back(id);
        }
    }
    Step();
    // Must come before the fixture's cleanup, which would otherwise find the address of a static
    // byte among the layer buffers.
    for (int32_t id : aiTaken) apbLayerPixels[id] = nullptr;
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[レイヤーロードエラー]\n\nIDの空きが足りません。"});
    EXPECT_EQ(aaiLayerCell[2][1], -1);
    // The failed command must not leave the stream open.
    EXPECT_EQ(cAviState, 0);
}

// A plain LAYER with an AVI file opens the stream too. The second file does not replace it, and
// MOVIELAYER without FILE then accepts the layer that LAYER made and sets the frame.
TEST_F(MovieLayerTest, AnAviPictureOpensTheStreamOnce) {
    ASSERT_TRUE(
        Start("LAYER GROUP=1, FILE=\"movie\\bars.avi\"\n"
              "LAYER GROUP=1, INDEX=2, FILE=\"movie\\other.avi\"\n"
              "MOVIELAYER GROUP=1, FRAME=3\n"));
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(FrameCount(), 5);
    EXPECT_EQ(iAviFrame, 3);
    LayerCompose();
    EXPECT_TRUE(ScreenIsFrame(3));
}

}  // namespace
