#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hunt {

// What one run of `hunt` was asked to do: the command line, parsed and checked, with its defaults.
struct RunOptions {
    // The game's two scene lists in the content folder: the main one and the classic one.
    static constexpr const char* kSceneList = "scenes.json";
    static constexpr const char* kClassicSceneList = "classic/scenes.json";

    bool classic = false;        // the classic scene list (classic/scenes.json)
    std::string scene;           // start scene: "" for index 0, digits for an index, else a scene name
    int level = 0;               // chosen level before the first scene loads, 1 to 24; 0 when not given
    bool headless = false;       // no window, no sound, fixed time step
    double fps = 60;             // headless frames per second, above 0 and at most 10000
    std::optional<double> seconds;   // stop after this many seconds (headless: simulated), above 0
    std::optional<int64_t> frames;   // stop after this many frames, 0 or more
    std::optional<uint64_t> seed;    // random seed; when absent 1 headless, a random one in a window
    std::string script;          // scripted input file (JSON Lines); "" for none
    std::string trace;           // trace file, "-" for standard output; "" for none
    std::string prefs;           // saved-settings file (see defaultPrefsPath)
    std::string content;         // content folder; "" for the build's default
    int width = 1280;            // screen size, pixels, 16 to 16384
    int height = 800;
    bool autoplay = false;       // the player bot plays
    std::string screenshot;      // PNG of the last frame; "" for none
    bool checkContent = false;   // validate all content, print every error, exit
    bool help = false;           // print the usage and exit

    // Parses the arguments after the program name. False with a message naming the option when an
    // option is unknown, lacks its value or has a bad one. Options take "--opt VALUE" or "--opt=VALUE".
    static bool parse(const std::vector<std::string>& args, RunOptions& out, std::string& error);
    static bool parse(int argc, const char* const* argv, RunOptions& out, std::string& error);
    // The --help text.
    static std::string usage();
    // $XDG_DATA_HOME/hunt/settings.db, else ~/.local/share/hunt/settings.db.
    static std::string defaultPrefsPath();
};

}  // namespace hunt
