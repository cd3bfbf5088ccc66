/*
 * Checks that a TempDir makes its directory when constructed and removes it when destroyed.
 */
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(TestSupport, TempDirIsMadeAndRemoved) {
    std::string path;
    {
        TempDir dir;
        path = dir.Path();
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}
