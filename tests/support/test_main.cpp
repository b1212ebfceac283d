// GoogleTest entry of every test program.
#include "common/record.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    g_nDataVersion = kDataVersion;
    return RUN_ALL_TESTS();
}
