/*
 * Opens small content folders written by each test and checks what reaches BuildSettings and the
 * error list. Settings belong to the whole process rather than to a folder, so the tests that set
 * them clear them again at the end. A folder that opens replaces the settings, while one with
 * errors leaves them untouched. The last test checks how the default content folder is chosen.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/content/Content.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/BuildSettings.h"

using namespace hunt;
using hunt::test::ContentFolder;

namespace {

// Leaves out settings.json, which has to exist for a folder to open, so each test that calls this
// adds its own.
void writeMinimal(const ContentFolder& folder) {
    folder.write("scenes.json", R"({"scenes": [{"index": 0, "name": "Startup", "file": "scenes/startup.json"}]})");
    folder.write("scenes/startup.json", R"({"objects": [{"name": "Boot"}]})");
    folder.write("templates.json", R"({"templates": {}})");
}

}  // namespace

TEST(ContentSettings, AreLoadedAsStringsWithNumbersAsWritten) {
    ContentFolder folder;
    writeMinimal(folder);
    // The odd spellings are deliberate: passing through a number type would turn 0.50 into 0.5 and
    // 1e3 into 1000.
    folder.write("settings.json", R"({"adsGameId": "1234567", "adsTestMode": true, "storeAppId": "com.example.hunt",
                                      "volume": 0.50, "retries": 3, "big": 1e3, "off": false})");
    // Set before opening to show that the new settings replace the old set instead of merging into
    // it; afterwards this key reads as empty.
    BuildSettings::set("stale", "from an earlier folder");
    std::vector<ContentError> errors;
    ASSERT_NE(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    EXPECT_EQ(BuildSettings::get("adsGameId"), "1234567");
    EXPECT_TRUE(BuildSettings::getBool("adsTestMode"));
    EXPECT_EQ(BuildSettings::get("off"), "false");
    EXPECT_EQ(BuildSettings::get("storeAppId"), "com.example.hunt");
    EXPECT_EQ(BuildSettings::get("volume"), "0.50");
    EXPECT_EQ(BuildSettings::get("retries"), "3");
    EXPECT_EQ(BuildSettings::get("big"), "1e3");
    EXPECT_EQ(BuildSettings::get("stale"), "");
    BuildSettings::clear();
}

TEST(ContentSettings, AreLeftAloneWhenTheFolderHasErrors) {
    ContentFolder folder;
    writeMinimal(folder);
    folder.write("settings.json", R"({"adsGameId": "999"})");
    // The key "nam" is the error here; settings.json itself is valid, so 999 would show up if
    // settings were applied before the scenes were checked.
    folder.write("scenes/startup.json", R"({"objects": [{"nam": "Boot"}]})");
    BuildSettings::clear();
    BuildSettings::set("adsGameId", "1");
    std::vector<ContentError> errors;
    EXPECT_EQ(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    EXPECT_EQ(BuildSettings::get("adsGameId"), "1");
    BuildSettings::clear();
}

TEST(ContentSettings, MissingFilesAreNamed) {
    ContentFolder folder;
    std::vector<ContentError> errors;
    EXPECT_EQ(Content::open(folder.dir(), "classic/scenes.json", errors), nullptr);
    std::vector<std::string> files;
    for (const auto& e : errors) files.push_back(e.file);
    // Comparing whole lists pins the order of the errors and that each missing file is reported
    // once.
    EXPECT_EQ(files, (std::vector<std::string>{"templates.json", "settings.json", "classic/scenes.json"}));
}

TEST(ContentDir, ComesFromTheEnvironmentFirst) {
    const char* old = std::getenv("HUNT_CONTENT");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("HUNT_CONTENT", "/somewhere/content", 1);
    EXPECT_EQ(defaultContentDir(), "/somewhere/content");
    unsetenv("HUNT_CONTENT");
    // The test binary is not installed, so the source tree's folder is the one.
    EXPECT_EQ(defaultContentDir(), HUNT_SOURCE_CONTENT);
    if (old) setenv("HUNT_CONTENT", saved.c_str(), 1);
}
