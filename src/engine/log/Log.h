#pragma once
// The engine's log: three levels, positional "{0}" formatting, an optional
// context object, per-level counts, written to standard error and a log file.

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    // Writes one line. `context` names the object the message is about (may be null).
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    // Same, about a context object.
    template <typename... Args>
    static void InfoAt(const Object* context, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...), context);
    }
    template <typename... Args>
    static void WarningAt(const Object* context, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...), context);
    }
    template <typename... Args>
    static void ErrorAt(const Object* context, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...), context);
    }

    // Formats a message whose pattern is only known at run time (authored texts).
    // A malformed pattern is returned as it stands rather than throwing.
    template <typename... Args>
    static std::string FormatRuntime(std::string_view pattern, Args&&... args) {
        try {
            return fmt::vformat(pattern, fmt::make_format_args(args...));
        } catch (const fmt::format_error&) {
            return std::string(pattern);
        }
    }

    static int Count(LogLevel level);
    static void ResetCounts();
    // Copies every line to this file as well (appending); empty closes it.
    static void SetFile(const std::string& path);
    // Standard error output can be silenced (tests that expect errors).
    static void SetEchoToStderr(bool on);
    // The last line written at any level (for tests and the report).
    static const std::string& LastLine();
    // Observers see every line; used by tests and the in-game overlay.
    using Listener = void (*)(LogLevel, const std::string&, void* user);
    static void SetListener(Listener listener, void* user);
};

}  // namespace engine
