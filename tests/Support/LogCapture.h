/*
 * Listens to the process-wide log sink and keeps each line with its level in arrival order, for a
 * test to query while or after the code under test runs. A mutex guards the list, since lines may
 * come from other threads.
 */
#pragma once
// Captures log lines for the lifetime of the object (and keeps stderr quiet meanwhile).

#include "Platform/Log/LogSink.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Tests {

class LogCapture {
public:
    LogCapture()
    {
        Platform::LogSink::SetStderrEnabled(false);
        // The listener holds this object's address, so the object must stay where it is; its mutex
        // member already rules out copying and moving.
        m_listening = Platform::LogSink::AddListener([this](Platform::LogLevel level, const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({ level, line });
        });
    }
    ~LogCapture()
    {
        // The listener is let go first, while the mutex and the list it writes to still exist.
        m_listening.reset();
        Platform::LogSink::SetStderrEnabled(true);
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (auto& entry : m_lines)
            out.push_back(entry.second);
        return out;
    }
    bool Contains(const std::string& fragment) const
    {
        // Searches a copy, as Lines() takes the lock itself and the mutex is not recursive. The
        // fragment must lie within one line.
        auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
    // The error-level lines after the first `from` lines.
    std::vector<std::string> ErrorsSince(size_t from) const
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        // A start at or past the end gives an empty result.
        for (size_t i = from; i < m_lines.size(); ++i)
            if (m_lines[i].first == Platform::LogLevel::Error)
                out.push_back(m_lines[i].second);
        return out;
    }
    std::string Joined() const
    {
        std::string all;
        for (auto& l : Lines())
            all += l + "\n";
        return all;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<Platform::LogLevel, std::string>> m_lines;
    Platform::LogListener m_listening;
};

}
