/*
 * Splits incoming pieces into lines and gathers their data into events, holding unfinished text in
 * members between calls. Pieces must be fed in order and without overlap. Finishing flushes what
 * is left and clears the state, so the same parser can then read another stream.
 */
#include "Scripts/Tools/CloudService/AI/ServerSentEventParser.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

std::vector<std::string> ServerSentEventParser::Feed(std::string_view piece)
{
    std::vector<std::string> events;
    size_t start = 0;
    // After "data: a\r", a piece starting with "\n" only completes that line ending. Counting it
    // as a blank line would end the event too early.
    if (m_afterCarriageReturn && !piece.empty() && piece.front() == '\n')
        start = 1;
    m_afterCarriageReturn = false;
    for (size_t i = start; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c != '\n' && c != '\r')
            continue;
        m_line.append(piece.substr(start, i - start));
        TakeLine(m_line, events);
        m_line.clear();
        if (c == '\r') {
            if (i + 1 < piece.size() && piece[i + 1] == '\n')
                ++i;
            else if (i + 1 == piece.size())
                m_afterCarriageReturn = true;
        }
        start = i + 1;
    }
    // The unfinished tail waits here for the next piece.
    m_line.append(piece.substr(start));
    return events;
}

std::vector<std::string> ServerSentEventParser::Finish()
{
    std::vector<std::string> events;
    if (!m_line.empty())
        TakeLine(m_line, events);
    m_line.clear();
    EndEvent(events);
    m_afterCarriageReturn = false;
    return events;
}

void ServerSentEventParser::TakeLine(std::string_view line, std::vector<std::string>& events)
{
    if (line.empty()) {
        EndEvent(events);
        return;
    }
    if (line.front() == ':')
        return;
    const size_t colon = line.find(':');
    // Without a colon the whole line is the field name and the value is empty.
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    if (field != "data")
        return;
    // The flag, not the text's length, decides: "data:" followed by "data: x" gives "\nx", keeping
    // the empty first line.
    if (m_hasData)
        m_data += '\n';
    m_data.append(value);
    m_hasData = true;
}

void ServerSentEventParser::EndEvent(std::vector<std::string>& events)
{
    // Blank lines with no data before them add no event.
    if (m_hasData)
        events.push_back(std::move(m_data));
    m_data.clear();
    m_hasData = false;
}

}
