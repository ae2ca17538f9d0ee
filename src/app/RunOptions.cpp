/*
 * Turns the command line into a RunOptions value. parse() splits each argument into a name and an
 * optional value, finds the name in a table, and lets that entry's function check the value and
 * store it. Work happens on a local copy that reaches the caller only when every argument was
 * accepted. Arguments are applied from left to right, so a repeated option that takes a value
 * keeps its last one. A new option needs a table entry here and a line in the usage text, which is
 * written by hand.
 */
#include "app/RunOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace hunt {

namespace {

// The whole text must be used up, so "12x" fails, as do a leading plus sign and a number too large
// for 64 bits. A leading minus is accepted, which leaves range checks to the caller.
bool parseInt(std::string_view s, int64_t& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Covers the full unsigned 64-bit range, whose upper half parseInt cannot hold. Signs are refused
// and larger numbers fail.
bool parseUnsigned(std::string_view s, uint64_t& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan". A NaN would slip through the callers' range tests,
    // since every ordered comparison with it is false.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Lets --size refuse a sign, because parseInt by itself would take a leading minus.
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// One option: its name, whether it takes a value, and what to do with it (false + message on a bad value).
struct OptionDef {
    const char* name;
    bool takesValue;
    // On failure, why holds the middle of a sentence that parse() completes, so it starts with a
    // verb and has no full stop. For options without a value, the value argument is empty.
    std::function<bool(RunOptions&, const std::string& value, std::string& why)> apply;
};

// The table is built on the first call and shared afterwards. Flag entries return the result of
// their assignment, which both sets the flag and reports success.
const std::vector<OptionDef>& optionTable() {
    static const std::vector<OptionDef> table = {
        {"--classic", false, [](RunOptions& o, const std::string&, std::string&) { return o.classic = true; }},
        {"--scene", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             // The comma operator fills in the message first and then yields false as the result;
             // the other checks use the same form.
             if (v.empty()) return why = "expects a scene index or name", false;
             o.scene = v;
             return true;
         }},
        {"--level", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             int64_t n = 0;
             // The range is tested on the 64-bit number, before the cast to int could cut it down.
             if (!parseInt(v, n) || n < 1 || n > 24) return why = "expects a level from 1 to 24", false;
             o.level = static_cast<int>(n);
             return true;
         }},
        {"--headless", false, [](RunOptions& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--fps", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             double f = 0;
             if (!parseNumber(v, f) || f <= 0 || f > 10000)
                 return why = "expects frames per second above 0 and at most 10000", false;
             o.fps = f;
             return true;
         }},
        {"--seconds", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             double s = 0;
             if (!parseNumber(v, s) || s <= 0) return why = "expects a number of seconds above 0", false;
             o.seconds = s;
             return true;
         }},
        {"--frames", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             int64_t n = 0;
             if (!parseInt(v, n) || n < 0) return why = "expects a whole number of frames, 0 or more", false;
             o.frames = n;
             return true;
         }},
        {"--seed", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             uint64_t n = 0;
             if (!parseUnsigned(v, n)) return why = "expects a whole number from 0 to 18446744073709551615", false;
             o.seed = n;
             return true;
         }},
        {"--script", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             if (v.empty()) return why = "expects a file name", false;
             o.script = v;
             return true;
         }},
        {"--trace", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             if (v.empty()) return why = "expects a file name or - for standard output", false;
             o.trace = v;
             return true;
         }},
        {"--prefs", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             if (v.empty()) return why = "expects a file name", false;
             o.prefs = v;
             return true;
         }},
        {"--content", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             if (v.empty()) return why = "expects a folder", false;
             o.content = v;
             return true;
         }},
        {"--size", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             const size_t x = v.find('x');
             int64_t w = 0, h = 0;
             // The order matters: the range tests read w and h only after both halves have parsed.
             // "1280x800" splits into 1280 and 800, while "1280x800x2" fails because the second
             // half, "800x2", is not all digits.
             if (x == std::string::npos || !allDigits(v.substr(0, x)) || !allDigits(v.substr(x + 1)) ||
                 !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 ||
                 h > 16384)
                 return why = "expects WIDTHxHEIGHT in pixels, each 16 to 16384 (e.g. 1280x800)", false;
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return true;
         }},
        {"--autoplay", false, [](RunOptions& o, const std::string&, std::string&) { return o.autoplay = true; }},
        {"--screenshot", true,
         [](RunOptions& o, const std::string& v, std::string& why) {
             if (v.empty()) return why = "expects a PNG file name", false;
             o.screenshot = v;
             return true;
         }},
        {"--check-content", false,
         [](RunOptions& o, const std::string&, std::string&) { return o.checkContent = true; }},
        {"--help", false, [](RunOptions& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return table;
}

}  // namespace

bool RunOptions::parse(const std::vector<std::string>& args, RunOptions& out, std::string& error) {
    RunOptions o;
    // Set before any argument is read, so that --prefs can replace it.
    o.prefs = defaultPrefsPath();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Handled apart from the table, whose names all start with two dashes. Parsing carries on,
        // so a bad argument after it is still an error.
        if (arg == "-h") {
            o.help = true;
            continue;
        }
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument '" + arg + "' (options start with --; see --help)";
            return false;
        }
        // Only the first equals sign splits, so "--trace=a=b" gives the value "a=b". Without one,
        // substr takes the whole argument as the name.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const OptionDef* def = nullptr;
        for (const auto& d : optionTable())
            if (name == d.name) def = &d;
        if (!def) {
            error = "unknown option " + name + " (see --help)";
            return false;
        }
        std::string value;
        if (def->takesValue) {
            if (eq != std::string::npos) {
                // "--scene=" gives an empty value here, which the option's own check then refuses.
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it starts with, and the index moves past it.
                // This lets "--trace -" name standard output and sends "--level -3" to the range
                // check.
                value = args[++i];
            } else {
                error = name + " needs a value";
                return false;
            }
        } else if (eq != std::string::npos) {
            error = name + " takes no value";
            return false;
        }
        std::string why;
        if (!def->apply(o, value, why)) {
            // For "--level 30" this reads: --level expects a level from 1 to 24, not '30'.
            error = name + " " + why + ", not '" + value + "'";
            return false;
        }
    }
    // Every failure returns before this point, leaving the caller's options untouched.
    out = std::move(o);
    return true;
}

bool RunOptions::parse(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args, out, error);
}

std::string RunOptions::defaultPrefsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is ignored and the home folder is tried instead.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/hunt/settings.db";
    std::string home;
    // An unset or empty HOME falls back to the home folder in the user's password entry.
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    // With no home folder at all, the bare name puts the file in the working directory.
    if (home.empty()) return "settings.db";
    return home + "/.local/share/hunt/settings.db";
}

// The limits and defaults in this text are typed out separately from the checks in the table, so a
// change to one must be repeated in the other.
std::string RunOptions::usage() {
    return R"(usage: hunt [options]
  --classic            use the classic scene list
  --scene N|NAME       start at this scene of the list instead of index 0
                       (a number is an index: the hunt scene named "1" is index 2)
  --level N            set the chosen level (1 to 24) before the first scene loads
  --headless           no window and no sound; fixed time step
  --fps F              headless frames per second (default 60)
  --seconds S          stop after S seconds (headless: of simulated real time)
  --frames N           stop after N frames
  --seed N             random seed (default 1 headless, a random one in a window)
  --script FILE        scripted input, JSON Lines
  --trace FILE         events and state, JSON Lines ("-" for standard output)
  --prefs FILE         saved-settings file (default: $XDG_DATA_HOME/hunt/settings.db,
                       else ~/.local/share/hunt/settings.db)
  --content DIR        content folder (default: the installed or source content/)
  --size WxH           screen size in pixels (default 1280x800)
  --autoplay           the built-in player bot plays, through the same named controls a person uses
  --screenshot FILE    save the last frame as a PNG (window or off-screen rendering)
  --check-content      validate all content, print every error, exit
  --help               print this and exit
Exit status: 0 normal, 2 bad input (option, script or content), 1 any other failure.
)";
}

}  // namespace hunt
