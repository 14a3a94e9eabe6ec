// The reader of streamed answers: events come out whole however the stream is cut, whatever their text holds.

#include "Scripts/Tools/CloudService/AI/ServerSentEventParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Corvane::Scripts::Tools::CloudService::AI::ServerSentEventParser;
using Events = std::vector<std::string>;

namespace {

// Puts the pieces through one parser in order, so state left by one piece carries into the next.
// Finish comes last and its events are appended, since a final event with no blank line after it
// may only come out there.
Events Read(const std::vector<std::string>& pieces)
{
    ServerSentEventParser parser;
    Events events;
    for (const std::string& piece : pieces) {
        for (auto& data : parser.Feed(piece))
            events.push_back(data);
    }
    for (auto& data : parser.Finish())
        events.push_back(data);
    return events;
}

}

TEST(ServerSentEventParser, ReadsTheEventsOfAStreamAsTheStandardDefinesThem)
{
    struct Case {
        const char* what;
        std::string stream;
        Events events;
    };
    // One space after the colon is dropped and no more: "data:  three" gives " three", while
    // "data:two" loses nothing. In the case without data, "event: ping" yields no event, but a
    // bare "data" line yields one with an empty text.
    const Case cases[] = {
        { "text that holds the field name", "data: {\"content\":\"data: x\"}\n\ndata: [DONE]\n\n", { "{\"content\":\"data: x\"}", "[DONE]" } },
        { "several data lines joined", "data: one\ndata:two\ndata:  three\n\n", { "one\ntwo\n three" } },
        { "comments and other fields ignored", ": keep-alive\nevent: chunk\nid: 7\nretry: 10\ndata: a\n\n", { "a" } },
        { "CRLF and CR line ends", "data: a\r\n\r\ndata: b\r\rdata: c\n\n", { "a", "b", "c" } },
        { "an event without data is none", "event: ping\n\ndata\n\n", { "" } },
        { "a last event without its blank line still counts", "data: a\n\ndata: tail", { "a", "tail" } },
        { "a colon in the value stays", "data: a: b\n\n", { "a: b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read({ c.stream }), c.events);
    }
}

TEST(ServerSentEventParser, AnEventSplitAcrossReadsComesOutWholeWhereverTheCutsFall)
{
    // The sample gives the cuts awkward places to fall: between "\r" and "\n", inside the field
    // name, and between the bytes of the "é".
    const std::string stream = "data: {\"delta\":\"data: \\\"é\\\"\"}\r\n\r\n: note\ndata: [DONE]\r\n\r\n";
    const Events whole = Read({ stream });
    ASSERT_EQ(whole, (Events { "{\"delta\":\"data: \\\"é\\\"\"}", "[DONE]" }));
    // Both ends are included and b may equal a, so empty pieces are fed too.
    for (size_t a = 0; a <= stream.size(); ++a) {
        for (size_t b = a; b <= stream.size(); ++b) {
            SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
            ASSERT_EQ(Read({ stream.substr(0, a), stream.substr(a, b - a), stream.substr(b) }), whole);
        }
    }
}

TEST(ServerSentEventParser, AnIncompleteEventWaitsForTheNextPiece)
{
    ServerSentEventParser parser;
    EXPECT_EQ(parser.Feed("data: hel"), Events {});
    EXPECT_EQ(parser.Feed("lo\n"), Events {});
    // The lone "\r" is already the blank line, so the event comes out without waiting to see
    // whether "\n" follows.
    EXPECT_EQ(parser.Feed("\r"), Events { "hello" });
    // The "\n" after that "\r" closes nothing more.
    EXPECT_EQ(parser.Feed("\ndata: next\n\n"), Events { "next" });
    EXPECT_EQ(parser.Finish(), Events {});
}
