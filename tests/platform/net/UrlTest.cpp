/*
 * Compares Url::encode with exact expected strings: a multi-byte UTF-8 character is escaped byte
 * by byte in uppercase hex, and empty input stays empty.
 */
#include <gtest/gtest.h>

#include "platform/net/Url.h"

using hunt::Url;

TEST(Url, EncodesEverythingButUnreservedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"com.huntgames.staghunt", "com.huntgames.staghunt"},
        {"Hunt Games", "Hunt%20Games"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"~_-.", "~_-."},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Url::encode(in), out) << in;
}
