/*
 * Pins the exact JSON text that valueToJson writes for each kind of value. Values that need no
 * scene sit in a table and run as one named test per row. References and handler links need live
 * objects, so a separate test builds an engine and checks their text before and after an object is
 * removed.
 */
#include <gtest/gtest.h>

#include "platform/content/ValueJson.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"

using namespace hunt;

namespace {

struct JsonCase {
    const char* name;
    Value value;
    const char* json;
};

// GoogleTest finds this by argument type and prints the row's name on failure, instead of the raw
// bytes of the struct.
void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }

// Numbers are rounded to four decimals and lose trailing zeros, so 1.23456 becomes 1.2346. A tiny
// negative such as -0.00001 must come out as 0, never -0.
const std::vector<JsonCase> kPlain = {
    {"Nothing", Value{}, "null"},
    {"True", true, "true"},
    {"Integer", int64_t(-42), "-42"},
    {"WholeFloat", 3.0, "3"},
    {"FloatRounded", 1.23456, "1.2346"},
    {"FloatTrailingZeros", 0.5, "0.5"},
    {"TinyNegativeIsZero", -0.00001, "0"},
    {"NegativeZero", -0.0, "0"},
    {"NotANumber", std::nan(""), "null"},
    {"StringEscaped", std::string("a\"b\\c\n\x01"), R"("a\"b\\c\n\u0001")"},
    {"Vec2", vec2(1.5f, -2), "[1.5,-2]"},
    {"Vec3", vec3(0, 0.1f, 100), "[0,0.1,100]"},
    {"RotationAsEulerDegrees", eulerToQuat({30, 90, 0}), "[30,90,0]"},
    {"RotationNearFullTurnIsZero", eulerToQuat({0, -0.00001f, 0}), "[0,0,0]"},
    {"Colour", Color{1, 0.5f, 0, 0.25f}, "[1,0.5,0,0.25]"},
    {"Rect", Rect{10, 20, 30.5f, 40}, "[10,20,30.5,40]"},
    {"Strings", std::vector<std::string>{"x", "y"}, R"(["x","y"])"},
    {"Floats", std::vector<double>{0.33333, 2}, "[0.3333,2]"},
    {"EmptyList", std::vector<double>{}, "[]"},
    {"Template", Prefab{"JungleSTAG "}, R"("JungleSTAG ")"},
    {"NoTemplate", Prefab{}, "null"},
    {"EmptyObject", ObjectRef{}, "null"},
    {"EmptyLink", HandlerLink{}, "null"},
};

struct ValueJsonPlain : ::testing::TestWithParam<JsonCase> {};

}  // namespace

TEST_P(ValueJsonPlain, WritesCompactStableText) { EXPECT_EQ(valueToJson(GetParam().value), GetParam().json); }

// The name becomes part of the test's name, so each row needs a unique one made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Content, ValueJsonPlain, ::testing::ValuesIn(kPlain),
                         [](const ::testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.name); });

TEST(ContentValueJson, ObjectsAreWrittenByNameUntilGone) {
    Engine engine;
    GameObject* a = engine.scene().create("Stag \"A\"");
    GameObject* b = engine.scene().create("Menu");
    const ObjectRef ra = a->ref();
    EXPECT_EQ(valueToJson(ra), R"("Stag \"A\"")");
    // An empty reference keeps its place as null, so the positions of the others don't shift.
    EXPECT_EQ(valueToJson(std::vector<ObjectRef>{ra, ObjectRef{}, b->ref()}), R"(["Stag \"A\"",null,"Menu"])");
    EXPECT_EQ(valueToJson(HandlerLink{b->ref(), "MainMenu", "Play"}), R"("Menu:MainMenu.Play")");
    EXPECT_EQ(valueToJson(std::vector<HandlerLink>{{b->ref(), "MainMenu", "Play"}, {ra, "X", "Y"}}),
              R"(["Menu:MainMenu.Play","Stag \"A\":X.Y"])");
    // The handle ra was taken by value beforehand, so it can still be asked once the object is
    // gone.
    engine.scene().remove(a);
    EXPECT_EQ(valueToJson(ra), "null");
}
