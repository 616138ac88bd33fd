// The glyph renderer's resources.
#include <cstdlib>

#include "app/config.h"
#include "text/text.h"

void TextFreeFonts() {
    free(plfTextFont);
    plfTextFont = nullptr;
}
