// The click sound. The sound slots play nothing yet: the call is kept so
// that its callers stand as they will.
#include "sound/se_play.h"

void DSPlaySe(int, const char*) {}
