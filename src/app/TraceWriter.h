#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/EventSink.h"

namespace hunt {

class Engine;
class PrefsStore;

// Writes the trace: one JSON object per line, {"t":..,"frame":..,"event":.., fields in the order given}.
// `t` is seconds since the run started rounded to 4 decimals. Output is buffered and written in large
// blocks (and at flush / destruction), so tracing costs little per frame. Without open() it keeps the
// text in memory (tests read text()).
class TraceWriter : public EventSink {
public:
    TraceWriter() = default;
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Sends the trace to a file (created or truncated), or to standard output for "-".
    // False with a message when the file cannot be created.
    bool open(const std::string& path, std::string& error);

    // The frame (from 0) and time (seconds since the run started) stamped on the lines that follow.
    void setClock(int64_t frame, double seconds);

    void event(std::string_view name, std::span<const EventField> fields) override;
    // A "state" line: scene, time scale, static fields, saved settings, every object (prefs may be null).
    void writeState(Engine& engine, const PrefsStore* prefs);

    // Writes out what is buffered. False once a write has failed (disk full, closed pipe).
    bool flush();
    // Everything written so far, when not opened on a file.
    const std::string& text() const { return buffer_; }

    // Buffered bytes that trigger a write.
    static constexpr size_t kFlushBytes = 1 << 20;

private:
    void beginLine(std::string_view event);
    void endLine();

    std::string buffer_;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    bool failed_ = false;
    int64_t frame_ = 0;
    double seconds_ = 0;
};

}  // namespace hunt
