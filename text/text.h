// Text and messages: the text queue and the typewriter, the glyph renderer,
// the text-layer command, the text commands, read flags, the backlog ring
// and the message window's input step.
#pragma once
#include <cstddef>
#include <cstdint>

struct LAYER;

#define TEXT_QUEUE_SIZE 8192
// Appends stop short of the queue's end: an end entry always fits after.
#define TEXT_QUEUE_LIMIT 8190
// Kinds of text-queue entries.
#define TEXT_KIND_END 0     // end of the queued text; also a double-byte character's second entry
#define TEXT_KIND_SINGLE 1  // a single-byte character
#define TEXT_KIND_DOUBLE 2  // the first byte of a double-byte character
#define TEXT_KIND_BREAK 9   // a line break

// ---- the text queue (typewriter.cpp) ----
extern uint8_t acTextChar[TEXT_QUEUE_SIZE];
extern uint8_t acTextKind[TEXT_QUEUE_SIZE];
extern int32_t aiTextColor[TEXT_QUEUE_SIZE];
extern uint8_t acTextWidth[TEXT_QUEUE_SIZE];
extern uint8_t acTextHeight[TEXT_QUEUE_SIZE];
extern uint16_t awTextDelay[TEXT_QUEUE_SIZE];

// Delay in ms given to newly queued characters (0..2048): iCharDelay of
// the settings (app/config.h), changed by the text-layer command.
extern int iCharDelay;
// Due time of the character typed last; 0 restarts the typing clock.
extern uint32_t dwTypeTime;
// Type everything queued in this call (fast-forward, skip, option screen).
extern uint8_t bTypeAllNow;
// Ignore the delays until the player advances (a click during typing).
extern uint8_t bTypeNoDelay;
// Start of a horizontal page.
#define TEXT_PAGE_X 0
#define TEXT_PAGE_Y 352
extern const int iTextPageX;
extern const int iTextPageY;

// ---- the active text layer and its mask (text_layer.cpp) ----
extern int16_t sTextLayerGroup;
extern int16_t sTextLayerIndex;
// The one text mask: one byte triple per pixel of the layer it was sized
// for (0xFF transparent, 0 shown), laid out like the layer's pixels.
extern uint8_t* pbTextMask;
extern int32_t iTextMaskWidth;
extern int32_t iTextMaskHeight;
// Text layers are composed only while this is set (a glyph sets it, a page
// clear clears it).
extern uint8_t bTextVisible;
// The runner waits for the typewriter after each text command.
extern uint8_t bWaitTyping;
// End the script's tick after this command.
extern uint8_t bTickEnd;
// The message hook: a label called like a subroutine after each message.
extern int bMsgHook;
extern int iMsgHookScript;
extern int iMsgHookPc;
// A font file's image from "pac\font.qpf", or null.
extern uint8_t* pFontData;
extern size_t cbFontData;

// The active text layer when its cell holds a text layer with pixels, else
// null: every text path treats the other cases as "no text layer".
LAYER* TextActiveLayer();
// The pixels of the active text layer (with TextActiveLayer), or null.
uint8_t* TextActivePixels();
// Whether the text mask has the size of the layer (so it may be typed into,
// cleared and drawn through).
bool TextMaskFits(const LAYER* pl);

// ---- page operations (typewriter.cpp) ----
void TextNewLine(LAYER* pl);
void TextClearPage(LAYER* pl);
// The six queue arrays emptied.
void TextClearQueue();
// The layer's pixels black, the text mask transparent, bTextVisible 0, the
// cursor at the page start and the page no longer full; the queue stays as
// it is.
void TextBlankPage(LAYER* pl);
void TextTypewriterTick();
// Whether the active text layer still has characters to type.
bool TextTypingPending();

// The line-end characters (Shift-JIS) and the comparison that tests them.
#define LINE_END_LAST_COUNT 22
#define LINE_END_COUNT 27
extern const char* const aszLineEndChars[LINE_END_COUNT];
// The two bytes a and b against a two-byte text: single-byte capitals fold
// to small letters, every other byte compares as itself.
bool TextCharEquals(uint8_t a, uint8_t b, const char* sz);
// One of the 22 characters that may stand in the last place of a line.
bool TextIsLastPlaceChar(uint8_t a, uint8_t b);

// ---- the glyph renderer (glyph.cpp) ----
// Draws one character (1 or 2 bytes) of the given colour and pixel size
// with its cell's top-left at (x, y) of the active text layer. 0 when drawn
// or when there is no text layer; 1 when the bitmap cannot be had (after
// the message and the quit request).
int TextDrawGlyph(const uint8_t* pch, int cb, uint32_t dwColor, int iSize, int x, int y);
// How a character is drawn: the oversampling factor (4, 2, or 1 for none),
// whether the mask is also opened below right of the strokes (the shadow),
// whether the pixel to the right takes the colour too (the heavier mincho
// strokes), and whether it then takes the mask step at every factor.
struct GLYPHSTYLE {
    int iFactor;
    bool bShadow;
    bool bMincho;
    bool bMinchoMaskAlways;
};
// A layer's pixels (bottom-up BGR rows) and its text mask of the same size.
struct GLYPHCANVAS {
    uint8_t* pbPixels;
    uint8_t* pbMask;
    int64_t iWidth, iHeight;
};
// The message text's style, from the glyph quality and the font kind.
GLYPHSTYLE TextGlyphStyle();
// The renderer itself, for a given style and canvas: TextDrawGlyph is this
// with the message text's style on the active text layer.
int TextDrawGlyphOn(const GLYPHSTYLE& st, const GLYPHCANVAS& cv, const uint8_t* pch, int cb, uint32_t dwColor,
                    int iSize, int x, int y);
// The rasteriser the renderer asks for the white-on-black bitmap; tests
// put their own in its place. Draws into pb (iSide x iSide, top-down);
// false when nothing can be drawn at all.
typedef bool (*PFNGLYPHRASTER)(const uint8_t* pch, int cb, int iHeight, int x, int y, uint8_t* pb, int iSide);
extern PFNGLYPHRASTER pfnGlyphRaster;
bool TextRasterSystem(const uint8_t* pch, int cb, int iHeight, int x, int y, uint8_t* pb, int iSide);
// Empties the cache of computed coverages.
void TextFlushGlyphCache();
// Frees the font file data, the text font description and the text mask.
void TextFreeFonts();

// ---- the commands (text_layer_cmd.cpp, text_cmd.cpp, msg_input.cpp) ----
void CmdTextLayer();
int TextLoadFontFile(const char* szName);
void CmdText();
void CmdPrintValue();
void CmdMarkRead();
void CmdMessageEnd();
void CmdMessageInput();

// ---- messages, read flags and the backlog (read_flags.cpp, backlog.cpp) ----
extern uint8_t bPendingNewLine;
extern uint8_t bPendingPageClear;
extern uint8_t bTextPrinted;
// The number of the current message within the current script.
extern int iMsgNo;
// The message just ended had been read before.
extern int bMsgWasRead;
void ReadFlagSet(uint8_t* pbBitmap, int n);
int ReadFlagGet(const uint8_t* pbBitmap, int n);
// Frees the 512 read-flag blocks.
void TextFreeReadFlags();

#define BACKLOG_ENTRIES 128
#define BACKLOG_TEXT_SIZE 512
#define BACKLOG_TEXT_MAX 510
extern char aszBacklogText[BACKLOG_ENTRIES][BACKLOG_TEXT_SIZE];
extern char aszBacklogKind[BACKLOG_ENTRIES][BACKLOG_TEXT_SIZE];
extern uint8_t acBacklogLines[BACKLOG_ENTRIES];
extern int iBacklogPos;
extern int iBacklogCount;
// Copies the active layer's page into the ring's next entry.
void BacklogAppendPage(const LAYER* pl);
void BacklogClear();

// ---- the message window (msg_input.cpp) ----
#define MSG_BUTTON_FLAGS 16
extern int aiMsgButtonHover[MSG_BUTTON_FLAGS];
extern int iMsgPulse;
extern int iMsgPulseDir;

// The game reset's text state: flags, clocks, the active layer, the queue.
void TextResetState();
