#pragma once
// The process-wide log: every line goes to standard error, to the log file when one is open, and to the listeners
// (tests capture lines through them). Thread-safe; a line is written whole.
//
// Never pass a secret to the log: callers log what failed and where, not credentials or tokens.

#include "Platform/Log/LogListener.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view message);

    // Appends to this file from now on (creating its folder); returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetStderrEnabled(bool enabled);

    // The listener hears every line (on the writing thread, outside the log's lock) while the result lives.
    static LogListener AddListener(Listener listener);

private:
    friend class LogListener;
    static void RemoveListener(size_t id);
};

}
