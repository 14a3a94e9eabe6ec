#pragma once
// A log listener's registration, returned by LogSink::AddListener: the listener hears every line while this object
// lives and is removed when it is destroyed or reset.
//
//   m_listening = Platform::LogSink::AddListener([this](LogLevel, const std::string& line) { Keep(line); });

#include <cstddef>

namespace Platform {

class [[nodiscard]] LogListener {
public:
    LogListener() = default;
    explicit LogListener(size_t id)
        : m_id(id)
    {
    }
    LogListener(LogListener&& other) noexcept;
    LogListener& operator=(LogListener&& other) noexcept;
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;
    ~LogListener() { reset(); }

    void reset();
    bool registered() const { return m_id != 0; }

private:
    size_t m_id = 0;
};

}
