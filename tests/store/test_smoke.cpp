/*
 * Checks that a fresh TestApp starts with an empty master coin list.
 */
#include <gtest/gtest.h>
#include "support/Fakes.h"
TEST(Smoke, Builds) { velmora::test::TestApp t; EXPECT_EQ(t.app.master.lCoins(), 0); }
