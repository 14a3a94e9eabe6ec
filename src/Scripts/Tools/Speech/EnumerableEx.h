#pragma once
// Lazy cutting of a text into consecutive pieces of a number of characters (Unicode code points, so a piece never
// ends inside a character), the last holding the rest. An empty text or a length of 0 or less raises
// std::invalid_argument when the sequence is first read, not when it is made.
//
//   for (std::string_view piece : EnumerableEx::SplitBy(text, 3000)) ...

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace Corvane::Scripts::Tools::Speech {

class EnumerableEx {
public:
    class Pieces {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = std::string_view;
            using difference_type = std::ptrdiff_t;

            iterator() = default;
            iterator(std::string_view text, int chunkLength);
            std::string_view operator*() const { return m_text.substr(0, m_pieceEnd); }
            iterator& operator++();
            bool operator==(const iterator& other) const { return m_text.data() == other.m_text.data() && m_text.size() == other.m_text.size(); }

        private:
            void FindPieceEnd();

            std::string_view m_text;
            int m_chunkLength = 0;
            size_t m_pieceEnd = 0;
        };

        Pieces(std::string_view text, int chunkLength)
            : m_text(text)
            , m_chunkLength(chunkLength)
        {
        }
        // Raises std::invalid_argument for an empty text or a length of 0 or less.
        iterator begin() const;
        iterator end() const { return iterator(m_text.substr(m_text.size()), m_chunkLength); }

    private:
        std::string_view m_text;
        int m_chunkLength;
    };

    // text must outlive the sequence.
    static Pieces SplitBy(std::string_view text, int chunkLength) { return Pieces(text, chunkLength); }
    // Bytes taken by the first `count` code points of text (all of it when it holds fewer).
    static size_t BytesOfCodePoints(std::string_view text, size_t count);
};

}
