#pragma once
// Reads a server-sent event stream (text/event-stream) as it arrives, in pieces cut anywhere: lines end with
// "\r\n", "\n" or "\r"; a blank line ends an event; the event's "data" lines are joined with "\n" (one space after
// the colon is dropped); comment lines (":") and other fields are ignored. What is not yet a whole line or a
// whole event waits for the next piece, so text that holds "data: " or an event split across reads comes out
// whole. Finish() ends the stream: a last line or event without its ending still counts.
//
//   ServerSentEventParser parser;
//   for (const std::string& data : parser.Feed(piece)) ...   // each event's data, in order

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService::AI {

class ServerSentEventParser {
public:
    // The data of every event the piece completed.
    std::vector<std::string> Feed(std::string_view piece);
    std::vector<std::string> Finish();

private:
    void TakeLine(std::string_view line, std::vector<std::string>& events);
    void EndEvent(std::vector<std::string>& events);

    // The line still without its ending.
    std::string m_line;
    std::string m_data;
    bool m_hasData = false;
    // The last piece ended in "\r": a "\n" opening the next one belongs to that line ending.
    bool m_afterCarriageReturn = false;
};

}
