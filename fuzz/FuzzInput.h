#pragma once
// Reads fuzz input as text: an optional header line of numbers, then the rest as the payload. Numbers go through
// strtod, so "inf", "nan", "-0" and "1e300" all come through, and a float is clamped to ±inf, never converted out
// of range. Text inputs keep the corpus readable and let the fuzzer's dictionary work on them.
//
//   Fuzz::Input input(data, size);
//   auto header = input.HeaderNumbers();       // "30 -5 inf\n..." -> { 30, -5, inf }
//   float size = header.Float(0, 36);          // 36 when missing
//   std::string text = input.Rest();

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

class Numbers {
public:
    explicit Numbers(std::vector<double> values)
        : m_values(std::move(values))
    {
    }

    double Double(size_t index, double fallback) const { return index < m_values.size() ? m_values[index] : fallback; }

    float Float(size_t index, float fallback) const
    {
        const double value = Double(index, fallback);
        constexpr double floatMax = std::numeric_limits<float>::max();
        if (std::isnan(value))
            return std::numeric_limits<float>::quiet_NaN();
        if (value > floatMax)
            return std::numeric_limits<float>::infinity();
        if (value < -floatMax)
            return -std::numeric_limits<float>::infinity();
        return static_cast<float>(value);
    }

    // Clamped to [low, high]; NaN gives the fallback.
    long long Integer(size_t index, long long fallback, long long low, long long high) const
    {
        const double value = Double(index, static_cast<double>(fallback));
        if (std::isnan(value))
            return fallback;
        if (value <= static_cast<double>(low))
            return low;
        if (value >= static_cast<double>(high))
            return high;
        return static_cast<long long>(value);
    }

    size_t Count() const { return m_values.size(); }

private:
    std::vector<double> m_values;
};

class Input {
public:
    Input(const uint8_t* data, size_t size)
        : m_text(reinterpret_cast<const char*>(data), size)
    {
    }

    std::string_view All() const { return m_text; }

    // The numbers of the first line, which is then skipped; reading stops at the first word that is no number.
    Numbers HeaderNumbers()
    {
        const size_t end = m_text.find('\n', m_at);
        const std::string line(m_text.substr(m_at, end == std::string_view::npos ? std::string_view::npos : end - m_at));
        m_at = end == std::string_view::npos ? m_text.size() : end + 1;
        std::vector<double> values;
        const char* cursor = line.c_str();
        while (*cursor) {
            char* next = nullptr;
            const double value = std::strtod(cursor, &next);
            if (next == cursor)
                break;
            values.push_back(value);
            cursor = next;
        }
        return Numbers(std::move(values));
    }

    std::string Rest() const { return std::string(m_text.substr(m_at)); }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

}
