#include <gtest/gtest.h>

#include "hunt/HuntTally.h"

namespace hunt::test {
namespace {

TEST(HuntTally, CountsAShotThroughHeadAndBodyOnceAndAccuracyPerShot) {
    HuntTally::reset();
    EXPECT_EQ(HuntTally::accuracyPercent(), 0) << "nothing fired";
    for (int i = 0; i < 3; ++i) HuntTally::shotFired();
    HuntTally::struck(101, true);   // shot 1: the head...
    HuntTally::struck(101, false);  // ...and the body behind it
    HuntTally::struck(102, false);  // shot 2: a body
    HuntTally::struck(102, false);  // the same projectile reported again
    EXPECT_EQ(HuntTally::shots(), 3);
    EXPECT_EQ(HuntTally::hits(), 2);
    EXPECT_EQ(HuntTally::headShots(), 1);
    EXPECT_EQ(HuntTally::accuracyPercent(), 67);
    HuntTally::reset();
    EXPECT_EQ(HuntTally::shots() + HuntTally::hits() + HuntTally::headShots(), 0);
}

}  // namespace
}  // namespace hunt::test
