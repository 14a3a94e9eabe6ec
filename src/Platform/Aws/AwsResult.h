#pragma once
// The outcome of one Amazon call: a value or an AwsError, never both.
//
//   auto result = client.TranslateText(text, "en", "fr");
//   if (!result) { log(result.Error().Describe()); return; }
//   use(result.Value().translatedText);

#include "Platform/Aws/AwsError.h"

#include <cassert>
#include <utility>
#include <variant>

namespace Platform::Aws {

template <class T>
class AwsResult {
public:
    AwsResult(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    AwsResult(AwsError error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    const T& Value() const
    {
        assert(Ok());
        return std::get<0>(m_state);
    }
    T& Value()
    {
        assert(Ok());
        return std::get<0>(m_state);
    }
    const AwsError& Error() const
    {
        assert(!Ok());
        return std::get<1>(m_state);
    }

private:
    std::variant<T, AwsError> m_state;
};

}
