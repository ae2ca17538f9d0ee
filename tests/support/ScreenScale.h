#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace hunt::test {

// A screen size and how much it stretches the 1280 by 800 reference layout on each axis: the
// parameter of the tests that check pictures and buttons scale with the screen.
struct ScreenScale {
    int width, height;
    float sx, sy;
};
inline void PrintTo(const ScreenScale& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline std::string screenName(const ::testing::TestParamInfo<ScreenScale>& i) {
    return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
}

}  // namespace hunt::test
