#include "app/MediaCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/content/SmallContent.h"
#include "platform/render/Image.h"

namespace hunt {
namespace {

std::string le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A WAV file's bytes: fmt chunk (format tag, channels, rate, bits), then a data chunk claiming
// `claimed` bytes and holding `held`.
std::string wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t claimed, uint32_t held) {
    const uint32_t byteRate = rate * channels * (bits / 8);
    std::string fmt = le(tag, 2) + le(channels, 2) + le(rate, 4) + le(byteRate, 4) + le(channels * bits / 8, 2) + le(bits, 2);
    std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(claimed, 4) + std::string(held, '\0');
    return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

// A PNG's bytes: a 2x2 picture, or just a signature and a header claiming a size. Made when the
// cases are made, in every test process: each writes its own file.
std::string png() {
    Image image;
    image.width = image.height = 2;
    image.pixels.assign(16, 200);
    const std::string path = ::testing::TempDir() + "/hunt-media-check-" + std::to_string(getpid()) + ".png";
    std::string error, bytes;
    if (image.savePng(path, error)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(path);
    return bytes;  // empty (and the Png case fails) when it could not be written
}
std::string be(uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string pngClaiming(uint32_t width, uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) + std::string("\x08\x06\0\0\0", 5) +
           be(0);
}

// The decoder once copied an empty image-data chunk from a null pointer (found by ImageFuzz).
std::string withEmptyDataChunk(std::string png) {
    const size_t idat = png.find("IDAT");
    return png.insert(idat - 4, be(0) + "IDAT" + be(0));
}

struct MediaCase {
    const char* name;
    FieldFile kind;
    std::string bytes;
    std::string says;  // "" when it loads, else a part of why not
};

void PrintTo(const MediaCase& c, std::ostream* os) { *os << c.name; }

struct MediaLoads : ::testing::TestWithParam<MediaCase> {};

TEST_P(MediaLoads, AsTheGameWouldLoadIt) {
    const MediaCase& c = GetParam();
    const std::string path = ::testing::TempDir() + "/hunt-media-" + std::to_string(getpid()) + "-" + c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    const std::string why = MediaCheck::loads(c.kind, path);
    if (c.says.empty())
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(c.says), std::string::npos) << "got: " << why;
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Media, MediaLoads,
    ::testing::Values(MediaCase{"Png", FieldFile::Texture, png(), ""},
                      MediaCase{"NotAPicture", FieldFile::Texture, "GIF89a and more", "unknown image type"},
                      MediaCase{"PngCutShort", FieldFile::Texture, png().substr(0, 45), "runs past the end"},
                      MediaCase{"PngWithAnEmptyDataChunk", FieldFile::Texture, withEmptyDataChunk(png()), "empty PNG image-data chunk"},
                      MediaCase{"PngClaimingAGigapixel", FieldFile::Texture, pngClaiming(8000, 8000), "at most 4096 a side"},
                      MediaCase{"PcmWav", FieldFile::Sound, wav(1, 1, 8000, 16, 800, 800), ""},
                      MediaCase{"NotAWav", FieldFile::Sound, "OggS and more", "not a RIFF WAVE file"},
                      MediaCase{"WavDataPastTheEnd", FieldFile::Sound, wav(1, 2, 22050, 16, 100000, 10), "past the end"},
                      MediaCase{"WavOfFloats", FieldFile::Sound, wav(3, 1, 8000, 32, 64, 64), "not plain PCM"},
                      MediaCase{"WavOfNoChannels", FieldFile::Sound, wav(1, 0, 8000, 16, 0, 0), "not plain PCM"}),
    [](const ::testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// --check-content loads each picture and sound a field names and says which field named a bad one.
TEST(MediaCheckContent, ABadPictureOrSoundIsAnErrorAtItsField) {
    test::registerContentTestTypes();
    test::ContentFolder folder;
    for (const auto& [file, text] : test::kBase) folder.write(file, text);
    folder.write("textures/good.png", png());
    folder.write("textures/bad.png", "not a picture");
    folder.write("sounds/good.wav", wav(1, 1, 8000, 16, 80, 80));
    folder.write("sounds/bad.wav", wav(1, 1, 8000, 16, 8000, 8));
    folder.write("scenes/main.json", R"({"objects": [{"name": "A", "components": [{"type": "CtTarget"}]},
        {"name": "M", "components": [{"type": "CtMedia", "picture": "textures/good.png", "sounds": ["good.wav", "bad.wav"]}]},
        {"name": "N", "components": [{"type": "CtMedia", "picture": "textures/bad.png"}]}]})");
    const std::vector<ContentError> errors = Content::checkAll(folder.dir(), {"scenes.json", "classic/scenes.json"}, MediaCheck::loads);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "scenes/main.json");
    EXPECT_EQ(errors[0].where, "/objects/1/components/0/sounds/1");
    EXPECT_NE(errors[0].message.find("sound \"sounds/bad.wav\" does not load"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[1].where, "/objects/2/components/0/picture");
    EXPECT_NE(errors[1].message.find("picture \"textures/bad.png\" does not load"), std::string::npos) << errors[1].message;
    // Without a loader only where the files are is checked.
    EXPECT_TRUE(Content::checkAll(folder.dir(), {"scenes.json", "classic/scenes.json"}).empty());
}

}  // namespace
}  // namespace hunt
