#pragma once
// The engine's log: four levels, positional "{0}" formatting, an optional
// context object, per-level counts, written to standard error and a log file.
// Debug lines are dropped unless debug logging is switched on.
// The log sits below everything else: a context is anything that names
// itself with DebugName() (scene objects and components).

#include <fmt/format.h>

#include <array>
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

template <typename T>
concept LogContext = requires(const T& c) {
    { c.DebugName() } -> std::convertible_to<std::string>;
};

class Log {
public:
    // Writes one line. `context` names the object the message is about ("" for none).
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (DebugOn()) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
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
    template <LogContext C, typename... Args>
    static void DebugAt(const C* context, fmt::format_string<Args...> f, Args&&... args) {
        if (DebugOn()) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...), NameOf(context));
    }
    template <LogContext C, typename... Args>
    static void InfoAt(const C* context, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...), NameOf(context));
    }
    template <LogContext C, typename... Args>
    static void WarningAt(const C* context, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...), NameOf(context));
    }
    template <LogContext C, typename... Args>
    static void ErrorAt(const C* context, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...), NameOf(context));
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

    // Debug lines are written only while this is on (off at start).
    static void SetDebug(bool on);
    static bool DebugOn();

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

private:
    template <LogContext C>
    static std::string NameOf(const C* context) {
        return context != nullptr ? std::string(context->DebugName()) : std::string();
    }
};

}  // namespace engine
