// The game's executable: parses the command line and hands the run to the Runner.
#include <cstdio>
#include <string>
#include <utility>

#include "app/GraphicsDriverPin.h"
#include "app/RunOptions.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    hunt::pinGraphicsDriversForLeakCheck();
    hunt::RunOptions options;
    std::string error;
    if (!hunt::RunOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "hunt: %s\n", error.c_str());
        return hunt::Runner::kExitBadInput;
    }
    if (options.help) {
        std::fputs(hunt::RunOptions::usage().c_str(), stdout);
        return hunt::Runner::kExitOk;
    }
    hunt::Runner runner(std::move(options));
    return runner.run();
}
