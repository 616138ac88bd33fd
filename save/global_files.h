// Writers of the settings file, the read flags and the global save.
#pragma once

// Writes all three; 0 on success.
int SvWriteGlobal();
