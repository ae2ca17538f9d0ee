// The minimap's player and stag markers differ by shape, not by colour alone: their outlines
// (where a picture is more than half opaque) share less than half of their area.
#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "platform/render/Image.h"

namespace hunt::test {
namespace {

std::vector<bool> outline(const std::string& file) {
    Image image;
    std::string error;
    EXPECT_TRUE(Image::load(defaultContentDir() + "/" + file, image, error)) << error;
    std::vector<bool> opaque;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) opaque.push_back(image.at(x, y)[3] > 128);
    return opaque;
}

TEST(MinimapMarkers, PlayerAndStagDifferByShape) {
    const std::vector<bool> player = outline("textures/marker_player.png");
    const std::vector<bool> stag = outline("textures/marker_stag.png");
    ASSERT_EQ(player.size(), stag.size());
    int both = 0, either = 0;
    for (size_t i = 0; i < player.size(); ++i) {
        both += player[i] && stag[i];
        either += player[i] || stag[i];
    }
    ASSERT_GT(either, 0);
    EXPECT_LT(static_cast<double>(both) / either, 0.5) << both << " of " << either << " pixels shared";
}

}  // namespace
}  // namespace hunt::test
