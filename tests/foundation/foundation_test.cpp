/*
 * Passes as soon as the test program links and starts.
 */
#include <gtest/gtest.h>

TEST(FoundationTest, LibraryLinks) { SUCCEED(); }
