/*
 * Formats each log line, counts it by level and hands it to standard error, an optional file and
 * one optional listener. All calls work on one shared state. Write builds the text before it takes
 * the mutex and does the counting and output under it, so lines from several threads come out
 * whole and in the same order everywhere.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Indexed by the numeric value of LogLevel, so its size must follow the enum.
    std::array<int, 4> counts{};
    std::atomic<bool> debug = false;
    std::FILE* file = nullptr;
    bool echo = true;
    std::string last;
    Log::Listener listener = nullptr;
    void* listenerUser = nullptr;
    std::mutex mutex;  // the terrain tool logs from worker threads
};

LogState& State() {
    // Created on the first call, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogState& s = State();
    if (level == LogLevel::Debug && !DebugOn()) return;
    std::string line = fmt::format("[{0}] {1}", LevelName(level), text);
    if (!context.empty()) line += fmt::format(" (on {0})", context);
    std::lock_guard lock(s.mutex);
    s.counts[static_cast<int>(level)]++;
    s.last = line;
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file != nullptr) {
        std::fprintf(s.file, "%s\n", line.c_str());
        // Flushed per line, so the file is complete up to the last message if the program crashes.
        std::fflush(s.file);
    }
    // Runs with the mutex held: a listener that logs or reads a count would deadlock.
    if (s.listener != nullptr) s.listener(level, line, s.listenerUser);
}

int Log::Count(LogLevel level) {
    std::lock_guard lock(State().mutex);
    return State().counts[static_cast<int>(level)];
}

void Log::ResetCounts() {
    std::lock_guard lock(State().mutex);
    State().counts = {};
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    // If opening fails the pointer is null and file output is simply off.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetDebug(bool on) { State().debug = on; }

bool Log::DebugOn() { return State().debug; }

void Log::SetEchoToStderr(bool on) { State().echo = on; }

const std::string& Log::LastLine() { return State().last; }

void Log::SetListener(Listener listener, void* user) {
    std::lock_guard lock(State().mutex);
    State().listener = listener;
    State().listenerUser = user;
}

}  // namespace engine
