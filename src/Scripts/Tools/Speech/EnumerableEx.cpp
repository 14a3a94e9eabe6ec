/*
 * Walks UTF-8 text by moving a view forward: the iterator holds the unread rest and the byte
 * length of the piece at its front, so no text is copied. Incrementing past the last piece leaves
 * an empty view at the text's end, which is what end() compares equal to.
 */
#include "Scripts/Tools/Speech/EnumerableEx.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::Speech {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}

size_t EnumerableEx::BytesOfCodePoints(std::string_view text, size_t count)
{
    // With "aé" and count 2, a takes one byte and é two, so the result is 3.
    size_t at = 0;
    for (size_t taken = 0; taken < count && at < text.size(); ++taken) {
        ++at;
        while (at < text.size() && IsContinuationByte(text[at]))
            ++at;
    }
    return at;
}

EnumerableEx::Pieces::iterator::iterator(std::string_view text, int chunkLength)
    : m_text(text)
    , m_chunkLength(chunkLength)
{
    FindPieceEnd();
}

void EnumerableEx::Pieces::iterator::FindPieceEnd()
{
    // The test comes before the cast because a negative length would turn into a huge size_t.
    m_pieceEnd = m_chunkLength > 0 ? BytesOfCodePoints(m_text, static_cast<size_t>(m_chunkLength)) : m_text.size();
}

EnumerableEx::Pieces::iterator& EnumerableEx::Pieces::iterator::operator++()
{
    m_text.remove_prefix(m_pieceEnd);
    FindPieceEnd();
    return *this;
}

EnumerableEx::Pieces::iterator EnumerableEx::Pieces::begin() const
{
    if (m_text.empty())
        throw std::invalid_argument("SplitBy: the text to split is empty");
    if (m_chunkLength <= 0)
        throw std::invalid_argument("SplitBy: the piece length must be above 0, not " + std::to_string(m_chunkLength));
    return iterator(m_text, m_chunkLength);
}

}
