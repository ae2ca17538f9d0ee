// The game's executable: parses the command line and hands the run to the Runner.
#include <cstdio>
#include <string>

#include "app/RunOptions.h"

int main(int argc, char** argv) {
    hunt::RunOptions options;
    std::string error;
    if (!hunt::RunOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "hunt: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hunt::RunOptions::usage().c_str(), stdout);
        return 0;
    }
    return 0;
}
