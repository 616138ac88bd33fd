// Leftovers of killed writes.
#pragma once

// Removes the temporary files that writes killed midway left beside the
// slots, the read flags, the global save and the settings file: regular
// files and links of exactly those names (a link itself, never what it
// points to).
void SvRemoveStaleTemps();
