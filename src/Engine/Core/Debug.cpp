/*
 * Turns a log format and its argument texts into one message and passes it to the platform's log
 * sink.
 */
#include "Engine/Core/Debug.h"

#include "Platform/Log/LogSink.h"

namespace Engine {

void Debug::Write(int level, const std::string& message)
{
    // Indexed by the level that Log (0), LogWarning (1) and LogError (2) pass, so the order must
    // match.
    static constexpr Platform::LogLevel levels[] = { Platform::LogLevel::Info, Platform::LogLevel::Warning, Platform::LogLevel::Error };
    Platform::LogSink::Write(levels[level], message);
}

std::string Debug::Substitute(std::string_view format, const std::vector<std::string>& texts)
{
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // Empty braces, non-digits and an index without an argument stay as written: "a {0} b
            // {1}" with the single text "x" gives "a x b {1}".
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool allDigits = digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (allDigits) {
                    size_t index = std::stoul(std::string(digits));
                    if (index < texts.size()) {
                        out += texts[index];
                        // Continues after the closing brace, so inserted text is not searched for
                        // placeholders.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out.push_back(format[i]);
    }
    return out;
}

}
