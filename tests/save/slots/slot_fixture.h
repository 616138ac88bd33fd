// Slot tests: a scenario of four scripts whose main thread stands two GOSUBs
// deep, distinct values in every saved field, and the record's image built
// from its offsets alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screens/screen_fixture.h"
#include "save/slot.h"

class SlotTest : public ScreenTest {
protected:
    // Starts the scenario and runs it to the wait inside the two GOSUBs.
    void StartDeep();
    // Distinct values in every saved field of the running game, and in
    // #1003, #1010 and #1016 (not saved); iSeed makes another set.
    void FillGame(int iSeed);
    // The file image the saved fields must give, made from the offset table.
    std::vector<uint8_t> ExpectedImage(const std::vector<uint8_t>& abThumb) const;
    // A distinct thumbnail.
    static std::vector<uint8_t> Thumb(int iSeed);
    // Every file under save/ with its bytes.
    std::vector<std::pair<std::string, std::vector<unsigned char>>> SaveFolder() const;
};

// Element values the fill gives: distinct for each variable and element.
int32_t SavedValue(int iSeed, int iVar, int i);
