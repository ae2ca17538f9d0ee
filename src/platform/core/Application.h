#pragma once
#include <string>
#include <string_view>

namespace hunt {

// The application as the game sees it: quit, and pages opened in the browser.
class Application {
public:
    // Ends the run after this frame.
    static void quit();
    // Opens a page in the system browser (an argument vector to the URL opener, never a shell);
    // headless, the page is only reported. Only a web address (isWebAddress) is opened: anything else
    // (another scheme, a file, something the opener would read as an option) is refused with a log line.
    static void openURL(const std::string& url);
    // True for an "https://" or "http://" address (scheme in any case) with something after it and no
    // blank or control character anywhere.
    static bool isWebAddress(std::string_view url);
    static bool isHeadless();
};

}  // namespace hunt
