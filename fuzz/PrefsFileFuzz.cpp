// Writes bytes as a raw settings database file and opens it with the settings store: whatever the
// file holds, the store must open it (or move it aside), read it, take writes and save without a
// crash, a hang or undefined behaviour, and a write it reports on disk must read back after a reopen.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace {

// One scratch folder per fuzzing process, emptied before each input; in memory where the system has
// such a folder, since the store syncs every write to the disk.
const std::string& scratch() {
    static const std::string dir = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/hunt-prefs-fuzz-XXXXXX" : "/tmp/hunt-prefs-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string& dir = scratch();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const std::string path = dir + "/settings.db";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    hunt::PrefsStore::Callbacks quiet;
    quiet.log = [](const std::string&) {};
    bool written = false;
    {
        auto store = hunt::PrefsStore::open(path, quiet, 0);
        std::size_t bytes = 0;
        for (const auto& [key, value] : store->all()) bytes += key.size();
        (void)bytes;
        store->setInt("fuzzLevel", 7);
        store->setString("fuzzName", std::string("stag\0doe", 8));
        store->save();
        written = store->persistent() && store->onDisk("fuzzLevel") && store->onDisk("fuzzName");
    }
    if (written) {
        auto again = hunt::PrefsStore::open(path, quiet, 0);
        if (again->getInt("fuzzLevel") != 7 || again->getString("fuzzName") != std::string("stag\0doe", 8)) std::abort();
    }
    return 0;
}
