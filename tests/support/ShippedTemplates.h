#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/content/Content.h"
#include "platform/core/BuildSettings.h"

namespace hunt::test {

// The templates of the shipped content/ folder, read and checked once per test program. Tests
// that need a stag, a bullet or a wolf spawn it from here (TestScenes::useShippedTemplates)
// rather than rebuilding it by hand, so what they check follows the templates the game spawns:
// a change to a template's colliders, hit points or damage reaches the tests at once.
class ShippedTemplates {
public:
    // The shipped content; null, with a test failure naming the first error, if it does not open.
    static Content* content() {
        static const std::unique_ptr<Content> shipped = open();
        return shipped.get();
    }

private:
    static std::unique_ptr<Content> open() {
        std::vector<ContentError> errors;
        std::unique_ptr<Content> c = Content::open(defaultContentDir(), "scenes.json", errors);
        // Opening fills the build settings from settings.json: a test sets the ones it reads.
        BuildSettings::clear();
        if (!c) ADD_FAILURE() << "the shipped content does not open: " << (errors.empty() ? "?" : errors.front().text());
        return c;
    }
};

}  // namespace hunt::test
