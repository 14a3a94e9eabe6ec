#pragma once
// The outcome of reading an image: a value or a message saying why the image cannot be used, never both.
//
//   auto result = ImageDecoder::Decode(bytes, RowOrder::TopDown);
//   if (!result) { log(result.Error()); return; }
//   use(result.Value().rgba);

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace Platform {

template <class T>
class ImageResult {
public:
    ImageResult(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    static ImageResult Failure(std::string error) { return ImageResult(std::in_place_index<1>, std::move(error)); }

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
    const std::string& Error() const
    {
        assert(!Ok());
        return std::get<1>(m_state);
    }

private:
    template <size_t I, class V>
    ImageResult(std::in_place_index_t<I> index, V&& v)
        : m_state(index, std::forward<V>(v))
    {
    }

    std::variant<T, std::string> m_state;
};

}
