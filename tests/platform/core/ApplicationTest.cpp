/*
 * Checks which addresses Application::openURL passes on and which it refuses. Each table row goes
 * through isWebAddress and then openURL, and the two must agree. The outcome is seen through an
 * event sink: an accepted address arrives unchanged as one "url" event, a refused one gives a
 * single "log" event and no "url".
 */
#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace hunt {
namespace {

// What the engine reports while pages are asked for.
struct Reports : EventSink {
    std::vector<std::string> urls, logs;
    void event(std::string_view name, std::span<const EventField> fields) override {
        for (const EventField& f : fields) {
            // std::get throws if the value is not a string, so a changed field type fails the test
            // instead of passing unnoticed.
            if (name == "url" && f.key == "url") urls.push_back(std::get<std::string>(f.value));
            if (name == "log" && f.key == "text") logs.push_back(std::get<std::string>(f.value));
        }
    }
};

TEST(Application, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://huntgames.example/privacy", true},
        {"http://huntgames.example/privacy?a=b#c", true},
        {"HTTPS://huntgames.example/", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-https://huntgames.example/", false},
        {"huntgames.example/privacy", false},
        {"https://huntgames.example/a b", false},
        {"https://huntgames.example/\n--help", false},
        {"", false},
    };
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    Reports reports;
    engine.addSink(&reports);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Application::isWebAddress(c.url), c.opened);
        // Both lists are emptied for each row, so the counts below belong to this address alone.
        reports.urls.clear();
        reports.logs.clear();
        Application::openURL(c.url);
        EXPECT_EQ(reports.urls, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        // An ASSERT, because logs[0] is read next and would be out of range on an empty list.
        ASSERT_EQ(reports.logs.size(), c.opened ? 0u : 1u);
        if (!c.opened) {
            EXPECT_NE(reports.logs[0].find("only https: and http: addresses"), std::string::npos) << reports.logs[0];
        }
    }
    // The engine was given a pointer to reports, which is declared later and so destroyed before
    // the engine.
    engine.removeSink(&reports);
}

}  // namespace
}  // namespace hunt
