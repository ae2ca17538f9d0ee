/*
 * Pins down the exact text that the JSON line builder appends to a caller's string: plain decimal
 * numbers, escaped strings, and commas placed by nesting rather than by the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/JsonLine.h"

namespace hunt {
namespace {

TEST(TraceJsonLineTest, NumbersAreShortFixedAndExact) {
    // JSON has no form for infinity or NaN, so both become null. Negative zero loses its sign, and
    // very small or large values are spelled out without an exponent.
    const std::vector<std::pair<double, const char*>> cases = {
        {0, "0"},
        {-0.0, "0"},
        {6, "6"},
        {9.5, "9.5"},
        {0.0167, "0.0167"},
        {1e-4, "0.0001"},
        {-2.5e-7, "-0.00000025"},
        {1e21, "1000000000000000000000"},
        {333333.3333, "333333.3333"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const auto& [v, text] : cases) {
        std::string out;
        JsonLine::appendNumber(out, v);
        EXPECT_EQ(out, text) << v;
    }
}

TEST(TraceJsonLineTest, StringsAreEscaped) {
    std::string out;
    // The last byte is a zero: strings may hold any bytes.
    JsonLine::appendString(out, std::string("a\"b\\c\n\t\x01\x1f/é\0", 13));
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\t\\u0001\\u001f/é\\u0000\"");
}

TEST(TraceJsonLineTest, NestedValuesGetTheirCommas) {
    std::string out;
    JsonLine j(out);
    j.beginObject();
    j.key("a").integer(1);
    j.key("b").beginArray().number(1.5).string("x").beginObject().endObject().endArray();
    j.key("c").rounded(1.23456, 2);
    j.key("d").boolean(false);
    j.key("e").raw("[1,2]");
    j.endObject();
    EXPECT_EQ(out, R"({"a":1,"b":[1.5,"x",{}],"c":1.23,"d":false,"e":[1,2]})");
}

}  // namespace
}  // namespace hunt
