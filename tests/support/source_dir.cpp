/*
 * Looks up the source folder anew at each call.
 */
#include "support/source_dir.h"

#include <cstdlib>

// An empty variable counts as unset.
std::string SourceDir() {
    const char* sz = getenv("QO_SOURCE_DIR");
    return sz && *sz ? sz : QO_BUILT_SOURCE_DIR;
}
