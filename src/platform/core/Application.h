#pragma once
#include <string>

namespace hunt {

// The application as the game sees it: quit, and pages opened in the browser.
class Application {
public:
    // Ends the run after this frame.
    static void quit();
    // Opens a page in the system browser (an argument vector to the URL opener, never a shell);
    // headless, the page is only reported.
    static void openURL(const std::string& url);
    static bool isHeadless();
};

}  // namespace hunt
