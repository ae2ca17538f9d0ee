/*
 * Compares the game's AreaTable with the JSON the generators read, row by row and field by field,
 * then checks the table against the level catalogue and the type registry. Rows are matched by
 * position, so the order of the areas matters as much as their contents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/GameTypes.h"
#include "platform/core/TypeRegistry.h"
#include "progress/AreaTable.h"
#include "progress/LevelCatalogue.h"

namespace hunt::test {
namespace {

// The generators draw the areas from tools/areas.json; the game names them from AreaTable. A fact
// changed in one and not the other shows up here, with the area and the field that differ.
nlohmann::json generatorsAreas() {
    // A file that cannot be opened makes parse throw, and a missing "areas" key makes at throw, so
    // either fails the test instead of comparing nothing.
    std::ifstream in(std::string(HUNT_SOURCE_TOOLS) + "/areas.json");
    return nlohmann::json::parse(in).at("areas");
}

TEST(AreaTable, MatchesTheGeneratorsAreaData) {
    const nlohmann::json data = generatorsAreas();
    // This must stop the test, because the loop uses the JSON index to reach into
    // AreaTable::all().
    ASSERT_EQ(data.size(), AreaTable::all().size()) << "tools/areas.json lists another number of areas";
    for (size_t i = 0; i < data.size(); ++i) {
        const nlohmann::json& a = data[i];
        const AreaInfo& row = AreaTable::all()[i];
        SCOPED_TRACE("area " + std::to_string(i + 1) + " (" + row.name + ")");
        EXPECT_EQ(a.at("value").get<int>(), row.value());
        EXPECT_EQ(a.at("letter"), row.letter);
        EXPECT_EQ(a.at("name"), row.name);
        EXPECT_EQ(a.at("startPoint"), row.startPoint);
        EXPECT_EQ(a.at("spawnPrefix"), row.spawnPrefix);
        EXPECT_EQ(a.at("stagTemplate"), row.stagTemplate);
        EXPECT_EQ(a.at("stagType"), row.stagType);
        EXPECT_EQ(a.at("menuStation"), row.menuStation);
        EXPECT_EQ(a.at("menuCentre"), row.menuCentre);
        const nlohmann::json& stag = a.at("stag");
        EXPECT_EQ(stag.at("targetPrefix"), row.stag.targetPrefix);
        EXPECT_EQ(stag.at("thinkMin").get<int>(), row.stag.thinkMin);
        EXPECT_EQ(stag.at("thinkMaxExclusive").get<int>(), row.stag.thinkMaxExclusive);
        // Read as float so that a decimal such as 0.1 can equal the float in the row; compared as
        // a double it would differ.
        EXPECT_EQ(stag.at("farThreshold").get<float>(), row.stag.farThreshold);
        EXPECT_EQ(stag.at("nearThreshold").get<float>(), row.stag.nearThreshold);
        EXPECT_EQ(stag.at("attackClip"), row.stag.attackClip);
        EXPECT_EQ(stag.at("turnFactor").get<float>(), row.stag.turnFactor);
    }
}

TEST(AreaTable, RowsAreTheCatalogueAreasAndNameRegisteredStags) {
    registerGameTypes();
    for (const AreaInfo& row : AreaTable::all()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AreaTable::find(row.area), &row);
        EXPECT_STREQ(LevelCatalogue::letter(row.area), row.letter);
        // Areas hold six levels each, so the area with value 2 starts at 6 * (2 - 1) + 1 = 7.
        EXPECT_EQ(LevelCatalogue::at(row.area, 1)->levelNo, 6 * (row.value() - 1) + 1);
        EXPECT_NE(TypeRegistry::instance().find(row.stagType), nullptr) << row.stagType << " is no component";
    }
    EXPECT_EQ(AreaTable::find(Environment::None), nullptr);
}

}  // namespace
}  // namespace hunt::test
