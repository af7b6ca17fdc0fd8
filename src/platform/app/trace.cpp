/*
 * Builds JSON objects stamped with the current frame and time and hands them to an open file, an
 * in-memory vector or both. All calls share one static state: setClock fills in the stamps, open
 * and capture choose the destinations, and either can route log lines back in through write. With
 * neither destination set, write does nothing.
 */
#include "platform/app/trace.h"

#include <cstdio>
#include <vector>

#include "platform/core/log.h"

namespace pm {

namespace {
struct TraceState {
    std::FILE* file = nullptr;
    long frame = 0;
    double time = 0;
    std::vector<nlohmann::json>* capture = nullptr;
    bool writing = false;
};
TraceState& state() {
    static TraceState s;
    return s;
}
}  // namespace

bool Trace::open(const std::string& path) {
    close();
    state().file = std::fopen(path.c_str(), "w");
    if (!state().file) return false;
    setLogSink([](std::string_view line) { Trace::write("log", {{"line", std::string(line)}}); });
    return true;
}

void Trace::close() {
    if (state().file) {
        std::fclose(state().file);
        state().file = nullptr;
    }
}

bool Trace::enabled() {
    return state().file || state().capture;
}

void Trace::capture(std::vector<nlohmann::json>* sink) {
    state().capture = sink;
    if (sink && !state().file)
        setLogSink([](std::string_view line) { Trace::write("log", {{"line", std::string(line)}}); });
    if (!sink && !state().file) setLogSink(nullptr);
}

void Trace::setClock(long frame, double gameTime) {
    state().frame = frame;
    state().time = gameTime;
}

void Trace::write(std::string_view kind, nlohmann::json fields) {
    auto& s = state();
    // The writing flag drops a nested call, so a line logged while a record is being written
    // cannot recurse through the log sink.
    if ((!s.file && !s.capture) || s.writing) return;
    s.writing = true;
    nlohmann::json line = {{"frame", s.frame}, {"t", s.time}, {"kind", std::string(kind)}};
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    if (s.file) {
        // Invalid UTF-8 is replaced; the default handler would throw and leave writing set.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fprintf(s.file, "%s\n", text.c_str());
        std::fflush(s.file);
    }
    if (s.capture) s.capture->push_back(std::move(line));
    s.writing = false;
}

}  // namespace pm
