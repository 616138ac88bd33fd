// Under SDL there is no DirectDraw: the enumeration lists no driver and the
// default object cannot be made, the first step of every set-up.
#include <gtest/gtest.h>

#include "platform/plat_ddraw.h"

namespace {

int iCalls;
bool Count(int, intptr_t) {
    iCalls++;
    return true;
}

TEST(SdlDirectDraw, NoDriverAndNoDefaultObject) {
    EXPECT_TRUE(PlatDdEnumDrivers(Count, 0));
    EXPECT_EQ(iCalls, 0);
    EXPECT_EQ(PlatDdCreate(PDD_DEFAULT_DRIVER), 0u);
    EXPECT_EQ(PlatDdCreate(0), 0u);
    PlatDdRelease(0);
}

}  // namespace
