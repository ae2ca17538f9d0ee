// Saved settings: reads come from memory, a same-value write costs nothing, a changing write pays one
// durable transaction (synchronous=FULL, so one fsync of the write-ahead log).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace {

// A store in a fresh folder under /tmp, removed when the benchmark ends.
class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/hunt-prefs-bench-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
        store_ = hunt::PrefsStore::open(dir_ + "/settings.db");
        // A store the size of a real save: a few dozen keys.
        for (int i = 0; i < 48; ++i) store_->setInt("Level" + std::to_string(i), i);
        store_->setInt("LevelNo", 12);
        store_->setString("Gun", "rifle");
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    hunt::PrefsStore& operator*() { return *store_; }

private:
    std::string dir_;
    std::unique_ptr<hunt::PrefsStore> store_;
};

void BM_PrefsGetInt(benchmark::State& state) {
    TempStore store;
    const std::string key = "LevelNo";
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt(key));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    TempStore store;
    const std::string key = "Gun";
    for (auto _ : state) benchmark::DoNotOptimize((*store).getString(key));
}
BENCHMARK(BM_PrefsGetString);

void BM_PrefsSetSameInt(benchmark::State& state) {
    TempStore store;
    const std::string key = "LevelNo";
    for (auto _ : state) (*store).setInt(key, 12);
}
BENCHMARK(BM_PrefsSetSameInt);

void BM_PrefsSetSameString(benchmark::State& state) {
    TempStore store;
    const std::string key = "Gun";
    const std::string value = "rifle";
    for (auto _ : state) (*store).setString(key, value);
}
BENCHMARK(BM_PrefsSetSameString);

void BM_PrefsSetChangingInt(benchmark::State& state) {
    TempStore store;
    const std::string key = "LevelNo";
    int32_t value = 0;
    for (auto _ : state) (*store).setInt(key, ++value);
}
BENCHMARK(BM_PrefsSetChangingInt)->Unit(benchmark::kMicrosecond);

}  // namespace
