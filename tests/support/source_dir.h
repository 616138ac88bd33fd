// Where the project's sources are: QO_SOURCE_DIR when set (ctest sets it),
// else the folder the tests were built from, so that a test program also
// runs as it is from the build folder.
#pragma once
#include <string>

std::string SourceDir();
