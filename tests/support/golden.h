// Golden frames: a hash of the composed picture, checked against a file of
// names and hashes in tests/e2e/golden/ (rewritten with QO_UPDATE_GOLDEN=1).
#pragma once
#include <cstdint>
#include <map>
#include <string>

// FNV-1a of the screen layer's pixels; 0 when there is no screen layer.
uint64_t ScreenHash();
// Compares the shots with tests/e2e/golden/<szFile>; szWriter names the test
// that rewrites it, for the file's heading.
void CheckGolden(const char* szFile, const std::map<std::string, uint64_t>& aShot,
                 const char* szWriter = "test_sample_screens");
