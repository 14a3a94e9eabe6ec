// The speech stand-in's reading of SSML (each character's place in the sent text, rates, faults) and the bounded
// runs of the translation program.

#include "BoundedProcess.h"
#include "SpeechText.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

using QuilboServices::BoundedProcess;
using QuilboServices::SpeechText;
using QuilboServices::SpeechTextType;

TEST(ServiceSpeechText, MapsEveryCharacterBackToTheBytesSentMarkupIncluded)
{
    const std::string ssml = "<speak><prosody rate='slow'>a &amp; é</prosody> b</speak>";
    // The first run is the text inside the prosody element and the second is what follows it,
    // since a change of rate starts a new run.
    SpeechText text = SpeechText::Read(ssml, SpeechTextType::Ssml);
    ASSERT_EQ(text.fault, "");
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(text.runs[0].text, "a & é");
    EXPECT_LT(text.runs[0].wordsPerMinute, text.runs[1].wordsPerMinute);
    EXPECT_EQ(text.runs[1].text, " b");
    // Five characters in the first run and two in the second. Tags are not billed, and "&amp;"
    // counts as the one character it stands for.
    EXPECT_EQ(text.billedCharacters, 7u);

    std::string rebuilt;
    // Cuts each character's bytes out of the sent text. The entity gives back its five bytes and
    // "é" its two, while the tags belong to no character.
    for (const auto& c : text.characters)
        rebuilt += ssml.substr(c.byteStart, c.byteEnd - c.byteStart) + "|";
    EXPECT_EQ(rebuilt, "a| |&amp;| |é| |b|");
    // Characters are numbered across the runs, so the second run starts after the five of the
    // first.
    EXPECT_EQ(text.runs[1].firstCharacter, 5u);
}

TEST(ServiceSpeechText, RefusesMarkupItCannotSpeakFaithfully)
{
    // In order: no root element, a root left open, text after the root, crossed tags, an element
    // not supported, an entity that XML does not define, a rate too high, and a root inside a
    // root.
    const char* faults[] = {
        "Bonjour",
        "<speak>Bonjour",
        "<speak>Bonjour</speak> encore",
        "<speak><prosody>Bonjour</speak></prosody>",
        "<speak><say-as interpret-as='digits'>12</say-as></speak>",
        "<speak>a &nbsp; b</speak>",
        "<speak><prosody rate='250%'>a</prosody></speak>",
        "<speak><speak>a</speak></speak>",
    };
    for (const char* ssml : faults)
        EXPECT_NE(SpeechText::Read(ssml, SpeechTextType::Ssml).fault, "") << ssml;
    EXPECT_EQ(SpeechText::Read("<?xml version=\"1.0\"?><speak>a<break time='1s'/><p>b</p></speak>",
                  SpeechTextType::Ssml).fault, "");
    // Sent as plain text, the same signs are ordinary characters and no markup is read. Bytes that
    // are not UTF-8 are a fault even then.
    EXPECT_EQ(SpeechText::Read("<speak> & </speak>", SpeechTextType::Text).fault, "");
    EXPECT_NE(SpeechText::Read("\xff\xfe", SpeechTextType::Text).fault, "");
}

TEST(ServiceBoundedProcess, PassesArgumentsAsTheyAreAndInputThroughStandardInput)
{
    // printf repeats its format for each argument. A shell would have run "$(id)" and expanded
    // "*", so getting both back unchanged shows that none stands in between.
    auto echo = BoundedProcess::Run({ "printf", "%s|", "$(id); rm -rf x", "*" }, "", std::chrono::seconds(10));
    ASSERT_TRUE(echo.Succeeded());
    EXPECT_EQ(echo.output, "$(id); rm -rf x|*|");

    // More than a pipe usually holds, so input and output must move together: if all the input
    // were written first, cat would block on its full output and the writer on cat.
    std::string big(300'000, 'x');
    auto cat = BoundedProcess::Run({ "cat" }, big, std::chrono::seconds(10));
    ASSERT_TRUE(cat.Succeeded());
    EXPECT_EQ(cat.output, big);

    // A program that cannot be found is an unsuccessful run, not an exception.
    EXPECT_FALSE(BoundedProcess::Run({ "quilbo-no-such-program" }, "", std::chrono::seconds(10)).Succeeded());
}

TEST(ServiceBoundedProcess, KillsAProgramThatOverrunsItsLimitWithItsChildren)
{
    auto start = std::chrono::steady_clock::now();
    // The shell's child keeps the output pipe open: only killing the whole group ends the wait.
    auto run = BoundedProcess::Run({ "sh", "-c", "sleep 30 & sleep 30" }, "", std::chrono::milliseconds(200));
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.Succeeded());
    // Far above the 200 ms limit but well below the 30 seconds of either sleep, so a slow machine
    // passes and a wait for the child does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}
}
