/*
 * Builds trace lines in a memory buffer and moves them to the output in blocks. Each line is
 * opened by beginLine with the last setClock values, filled by event or by StateWriter, and closed
 * by endLine, which flushes once the buffer is large enough. With no output open, the buffer just
 * grows.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/JsonLine.h"
#include "app/StateWriter.h"
#include "platform/content/ValueJson.h"

namespace hunt {

// Flushes before closing, or the buffered tail would be lost. The result is dropped here, so a
// caller that cares about failed writes must call flush itself first.
TraceWriter::~TraceWriter() {
    flush();
    if (ownsFile_ && file_) std::fclose(file_);
}

bool TraceWriter::open(const std::string& path, std::string& error) {
    if (path == "-") {
        file_ = stdout;
        ownsFile_ = false;
        return true;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot create the trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    file_ = f;
    ownsFile_ = true;
    return true;
}

void TraceWriter::setClock(int64_t frame, double seconds) {
    frame_ = frame;
    seconds_ = seconds;
}

void TraceWriter::beginLine(std::string_view event) {
    // The line is left open: fields follow, each starting with a comma.
    buffer_.append("{\"t\":");
    // Four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is written as 1.2346.
    JsonLine::appendNumber(buffer_, std::round(seconds_ * 1e4) / 1e4);
    buffer_.append(",\"frame\":");
    buffer_.append(std::to_string(frame_));
    buffer_.append(",\"event\":");
    JsonLine::appendString(buffer_, event);
}

void TraceWriter::endLine() {
    buffer_.append("}\n");
    // Checked only after a line is complete, so this flush never splits a line.
    if (file_ && buffer_.size() >= kFlushBytes) flush();
}

void TraceWriter::event(std::string_view name, std::span<const EventField> fields) {
    beginLine(name);
    for (const EventField& f : fields) {
        buffer_.push_back(',');
        JsonLine::appendString(buffer_, f.key);
        buffer_.push_back(':');
        buffer_.append(valueToJson(f.value));
    }
    endLine();
}

void TraceWriter::writeState(Engine& engine, const PrefsStore* prefs) {
    beginLine("state");
    buffer_.push_back(',');
    StateWriter::appendFields(buffer_, engine, prefs);
    endLine();
}

bool TraceWriter::flush() {
    if (!file_) return !failed_;
    if (!buffer_.empty()) {
        // The buffer is cleared even after a short write, so nothing is retried, and failed_ stays
        // set for good.
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
        buffer_.clear();
    }
    if (std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace hunt
