// Golden frames: a hash of the composed picture (or of a file's bytes),
// checked against a file of names and hashes in tests/e2e/golden/
// (rewritten with QO_UPDATE_GOLDEN=1).
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// FNV-1a of cb bytes.
uint64_t BytesHash(const uint8_t* pb, size_t cb);
// FNV-1a of the screen layer's pixels; 0 when there is no screen layer.
uint64_t ScreenHash();
// Compares the shots with tests/e2e/golden/<szFile>; szWriter names the test
// that rewrites it, for the file's heading.
void CheckGolden(const char* szFile, const std::map<std::string, uint64_t>& aShot,
                 const char* szWriter = "test_sample_screens");
