// The speech stand-in through the app's own Polly client: voices listed page by page, speech and its marks in
// French, English and Japanese, the marks on the words of the text and inside the audio they go with, and the
// errors Polly answers for what the stand-in cannot do.

#include "AwsStandInFixture.h"
#include "PollyVoiceTable.h"

#include "Platform/Aws/AwsServiceClient.h"
#include "Platform/Aws/PollyClient.h"

#include <mpg123.h>
#include <nlohmann/json.hpp>

#include <future>
#include <set>
#include <sstream>

namespace Tests {
namespace {

using namespace Platform::Aws;
using Json = nlohmann::ordered_json;

// Milliseconds of audio in an MP3, decoded whole with libmpg123.
long DecodedMilliseconds(const std::string& mp3)
{
    // Feed mode lets the decoder read from memory, without a file.
    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    if (!decoder || mpg123_open_feed(decoder) != MPG123_OK)
        return -1;
    long rate = 0;
    int channels = 0, encoding = 0;
    std::size_t bytes = 0;
    std::vector<unsigned char> out(1 << 16);
    std::size_t done = 0;
    // The whole MP3 is handed over in this first call; the calls in the loop pass no input and
    // just collect the remaining output, one buffer at a time.
    int status = mpg123_decode(decoder, reinterpret_cast<const unsigned char*>(mp3.data()), mp3.size(), out.data(),
        out.size(), &done);
    for (;;) {
        // Counted before the status is looked at, because the call that reports the end of the
        // input can also have delivered samples. A new format is reported ahead of its samples, so
        // that status fetches rate and channels and the loop goes on. Another status than these
        // two, such as the request for more input once the MP3 is used up, ends it.
        bytes += done;
        if (status == MPG123_NEW_FORMAT)
            mpg123_getformat(decoder, &rate, &channels, &encoding);
        else if (status != MPG123_OK)
            break;
        status = mpg123_decode(decoder, nullptr, 0, out.data(), out.size(), &done);
    }
    mpg123_delete(decoder);
    // No format was seen, so there was no audio to measure, and the division below would be by
    // zero. The -1 fails the caller's check for a minimum length.
    if (rate == 0 || channels == 0)
        return -1;
    // Samples are 16-bit, the default output of libmpg123, so a frame takes 2 bytes per channel.
    // For example, 88,200 bytes of mono at 22,050 Hz are 44,100 samples, or 2000 ms.
    return static_cast<long>(bytes / (2 * channels) * 1000 / rate);
}

// Speech marks come as one JSON object per line. The newline after the last mark gives no extra
// entry, while a blank or broken line makes parse throw and so fails the test.
std::vector<Json> Lines(const std::string& marks)
{
    std::vector<Json> out;
    std::istringstream lines(marks);
    std::string line;
    while (std::getline(lines, line))
        out.push_back(Json::parse(line));
    return out;
}

// Splits at white space and strips full stops and commas from the end of each word: "canapé,"
// becomes "canapé" and "l'élève" stays whole. An "&amp;" standing alone remains a word of its own.
std::vector<std::string> SpacedWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        while (!word.empty() && (word.back() == '.' || word.back() == ','))
            word.pop_back();
        words.push_back(word);
    }
    return words;
}

class PollyStandIn : public AwsStandInFixture {
protected:
    void SetUp() override
    {
        AwsStandInFixture::SetUp();
        StartService();
    }

    // Speech marks are refused unless their types are named, so JSON output asks for words and
    // visemes; for audio the list stays empty.
    PollySynthesisRequest Request(const std::string& voice, const std::string& ssml, PollyOutputFormat format) const
    {
        PollySynthesisRequest request;
        request.text = ssml;
        request.voiceId = voice;
        request.outputFormat = format;
        if (format == PollyOutputFormat::Json)
            request.speechMarkTypes = { "word", "viseme" };
        return request;
    }
};

TEST_F(PollyStandIn, ListsItsVoicesPageByPageWithTheAppsLanguagesAndJoanna)
{
    PollyClient polly(Config());
    // Fewer voices than the table holds, together with a token for the next page, show that the
    // first answer really is partial.
    auto first = polly.DescribeVoices();
    ASSERT_TRUE(first) << first.Error().Describe();
    EXPECT_FALSE(first.Value().nextToken.empty());
    EXPECT_LT(first.Value().voices.size(), QuilboServices::PollyVoiceTable::All().size());

    int pages = 0;
    auto all = polly.DescribeAllVoices([&](const std::vector<PollyVoice>&) { ++pages; });
    ASSERT_TRUE(all) << all.Error().Describe();
    EXPECT_GT(pages, 1);
    // The equal count here and the check for repeated ids below together show that paging neither
    // drops nor repeats a voice.
    ASSERT_EQ(all.Value().size(), QuilboServices::PollyVoiceTable::All().size());
    std::set<std::string> ids;
    std::set<std::string> languages;
    for (const PollyVoice& voice : all.Value()) {
        EXPECT_TRUE(ids.insert(voice.id).second) << voice.id << " listed twice";
        EXPECT_EQ(voice.supportedEngines, std::vector<std::string> { "standard" }) << voice.id;
        languages.insert(voice.languageCode);
        if (voice.id == "Joanna")
            EXPECT_EQ(voice.languageCode, "en-US");
    }
    EXPECT_TRUE(ids.count("Joanna"));
    for (const char* code : { "fr-FR", "en-GB", "en-US", "ja-JP", "es-ES", "de-DE" })
        EXPECT_TRUE(languages.count(code)) << code;

    // A made-up token has to give an error, not quietly start the list again.
    auto badToken = polly.DescribeVoices("voices-from-999");
    ASSERT_FALSE(badToken);
    EXPECT_EQ(badToken.Error().type, "InvalidNextTokenException");
}

// A voice whose synthesiser voice is missing would be listed and then fail every synthesis.
TEST_F(PollyStandIn, EveryListedVoiceSpeaks)
{
    PollyClient polly(Config());
    // Walks the table itself, so a voice added there is covered without touching this test. The
    // text is digits, which do not tie it to one language.
    for (const auto& voice : QuilboServices::PollyVoiceTable::All()) {
        auto marks = polly.SynthesizeSpeech(Request(voice.id, "<speak>1 2</speak>", PollyOutputFormat::Json));
        ASSERT_TRUE(marks) << voice.id << ": " << marks.Error().Describe();
        EXPECT_EQ(Lines(marks.Value().audio).front()["type"], "word") << voice.id;
    }
}

TEST_F(PollyStandIn, FiltersVoicesByLanguageCodeAndRefusesCodesPollyDoesNotKnow)
{
    // Uses the general service client in place of PollyClient, so that the test can set the query
    // and read the JSON of the answer itself.
    AwsServiceClient service(Config(), "polly", "Amazon Polly");
    auto french = service.Send("DescribeVoices", { "GET", "/v1/voices", { { "LanguageCode", "fr-FR" } }, {}, "" });
    ASSERT_TRUE(french) << french.Error().Describe();
    auto voices = Json::parse(french.Value().body)["Voices"];
    // Without this, an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(voices.empty());
    for (const auto& voice : voices)
        EXPECT_EQ(voice["LanguageCode"], "fr-FR");

    auto unknown = service.Send("DescribeVoices", { "GET", "/v1/voices", { { "LanguageCode", "xx-XX" } }, {}, "" });
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.Error().type, "ValidationException");
    EXPECT_EQ(unknown.Error().httpStatus, 400);
}

// What the app sends (SSML in a prosody rate), in three languages: the word marks fall on the text's words in
// order, none skipped, and within the MP3 the same request answers.
TEST_F(PollyStandIn, WordMarksCutTheTextAtItsWordsAndFallInsideTheAudio)
{
    struct Case {
        const char* voice;
        std::string text;
        bool spaced; // words are separated by spaces
    };
    const Case cases[] = {
        { "Celine", "Le chat dort sur le canapé, près de l'élève.", true },
        { "Joanna", "The cat sleeps on the sofa & dreams.", true },
        { "Mizuki", "ねこがねています。", false },
    };
    PollyClient polly(Config());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        std::string escaped;
        // A bare ampersand is not valid in SSML. The escaped text is also the one that the marks'
        // offsets refer to.
        for (char ch : c.text)
            escaped += ch == '&' ? std::string("&amp;") : std::string(1, ch);
        const std::string prefix = "<speak><prosody rate='slow'>";
        const std::string ssml = prefix + escaped + "</prosody></speak>";

        auto marks = polly.SynthesizeSpeech(Request(c.voice, ssml, PollyOutputFormat::Json));
        ASSERT_TRUE(marks) << marks.Error().Describe();
        // Marks and audio come from two separate requests, so both must carry the same voice and
        // SSML for their times to be comparable.
        auto audio = polly.SynthesizeSpeech(Request(c.voice, ssml, PollyOutputFormat::Mp3));
        ASSERT_TRUE(audio) << audio.Error().Describe();
        EXPECT_EQ(audio.Value().contentType, "audio/mpeg");
        long audioMs = DecodedMilliseconds(audio.Value().audio);
        ASSERT_GT(audioMs, 300);

        std::vector<std::string> values;
        long lastTime = -1;
        // Offsets count bytes from the start of the SSML, tags included. The prefix is 28 bytes
        // long, so "Le" runs from 28 to 30, and "canapé" takes 7 bytes because of its accent.
        std::size_t lastEnd = prefix.size();
        int visemes = 0;
        for (const Json& mark : Lines(marks.Value().audio)) {
            long time = mark["time"];
            // Equal times are allowed, since a word and its first viseme can begin together.
            EXPECT_GE(time, lastTime) << mark.dump();
            EXPECT_LT(time, audioMs) << mark.dump();
            lastTime = time;
            // Visemes take part in the time checks and the count; the offset checks further down
            // are for words.
            if (mark["type"] == "viseme") {
                ++visemes;
                continue;
            }
            ASSERT_EQ(mark["type"], "word");
            std::size_t start = mark["start"], end = mark["end"];
            // A word may start where the previous one ended, as in Japanese, or after a gap, but
            // must not overlap it. The upper bound keeps it out of the closing tags.
            ASSERT_GE(start, lastEnd) << mark.dump();
            ASSERT_LT(start, end);
            ASSERT_LE(end, ssml.size() - std::string("</prosody></speak>").size());
            EXPECT_EQ(mark["value"], ssml.substr(start, end - start));
            lastEnd = end;
            values.push_back(mark["value"]);
        }
        EXPECT_GT(visemes, 0);
        ASSERT_FALSE(values.empty());
        // Spread over the speech, not bunched at its start.
        EXPECT_GT(lastTime, audioMs / 2);
        // For Japanese, where the words are cut is left to the synthesiser, so just the order,
        // offsets and times above are checked.
        if (c.spaced) {
            // Built from the escaped text because a mark's value is a slice of the SSML: the
            // ampersand is expected as "&amp;".
            std::vector<std::string> expected = SpacedWords(escaped);
            EXPECT_EQ(values, expected);
        }
    }
}

struct TimedWord {
    std::string word; // value and start
    int time = 0;
};

// Joining the start offset to the value keeps repeated words apart and catches a shifted position:
// after "<speak>", "Le" becomes "Le@7" and "chat" becomes "chat@10". Marks of other types are
// skipped.
std::vector<TimedWord> WordsOf(const std::string& marks)
{
    std::vector<TimedWord> words;
    for (const Json& mark : Lines(marks)) {
        if (mark["type"] == "word")
            words.push_back({ mark["value"].get<std::string>() + "@" + std::to_string(mark["start"].get<int>()),
                mark["time"].get<int>() });
    }
    return words;
}

// espeak-ng carries a little state from one synthesis to the next, so times move by a few milliseconds.
void ExpectSameWords(const std::vector<TimedWord>& got, const std::vector<TimedWord>& expected)
{
    // Must stop here on a difference, since the loop indexes both lists with the same k.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].word, expected[k].word);
        EXPECT_NEAR(got[k].time, expected[k].time, 25) << got[k].word;
    }
}

// The synthesiser is one process-wide library state: requests on several connections at once must each get
// what they would have got alone.
TEST_F(PollyStandIn, ConcurrentSynthesesEachGetTheirOwnSpeech)
{
    PollyClient polly(Config());
    const std::pair<const char*, const char*> requests[] = {
        { "Celine", "<speak>Le chat dort sur le canapé.</speak>" },
        { "Joanna", "<speak>The cat sleeps on the sofa.</speak>" },
        { "Hans", "<speak>Die Katze schläft auf dem Sofa.</speak>" },
    };
    // The baseline is taken one request at a time, before any thread starts.
    std::vector<std::vector<TimedWord>> alone;
    for (const auto& [voice, ssml] : requests) {
        auto marks = polly.SynthesizeSpeech(Request(voice, ssml, PollyOutputFormat::Json));
        ASSERT_TRUE(marks) << marks.Error().Describe();
        alone.push_back(WordsOf(marks.Value().audio));
    }
    std::vector<std::future<std::vector<TimedWord>>> together;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [voice, ssml] : requests) {
            // The async policy forces a thread for each request; a deferred one would run inside
            // get(), one after another, and nothing would overlap. Voice and text are captured by
            // value because the loop variables are gone before the thread ends.
            together.push_back(std::async(std::launch::async, [&, voice, ssml] {
                auto marks = polly.SynthesizeSpeech(Request(voice, ssml, PollyOutputFormat::Json));
                // A failed synthesis becomes a list of one entry, which then fails the count check
                // against the sentence's several words.
                return marks ? WordsOf(marks.Value().audio)
                             : std::vector<TimedWord> { { marks.Error().Describe(), 0 } };
            }));
        }
    }
    for (std::size_t k = 0; k < together.size(); ++k) {
        SCOPED_TRACE(k);
        // The futures are in the order of the requests, repeated for each round, so the remainder
        // finds the baseline: with three requests, k = 4 is compared with alone[1], Joanna.
        ExpectSameWords(together[k].get(), alone[k % alone.size()]);
    }
}

TEST_F(PollyStandIn, SentenceMarksSpanEachSentence)
{
    PollyClient polly(Config());
    const std::string text = "Il pleut. Le chat dort.";
    PollySynthesisRequest request = Request("Mathieu", text, PollyOutputFormat::Json);
    // The text has no speak element, and the default type would read it as SSML and refuse it, as
    // the case "text outside speak" in the next test shows.
    request.textType = PollyTextType::Text;
    request.speechMarkTypes = { "sentence" };
    auto marks = polly.SynthesizeSpeech(request);
    ASSERT_TRUE(marks) << marks.Error().Describe();
    std::vector<std::string> sentences;
    for (const Json& mark : Lines(marks.Value().audio))
        sentences.push_back(mark["value"]);
    // The space between the sentences belongs to neither of them.
    EXPECT_EQ(sentences, (std::vector<std::string> { "Il pleut.", "Le chat dort." }));
}

TEST_F(PollyStandIn, AnswersPollysErrorsForWhatItCannotDo)
{
    struct Case {
        const char* what;
        std::function<void(PollySynthesisRequest&)> change;
        const char* type;
    };
    // Each case changes one thing in a request that is otherwise valid, so the error type can be
    // put down to that change. The long text has 3001 characters between its tags, one over the
    // limit.
    const Case cases[] = {
        { "a voice it lacks", [](auto& r) { r.voiceId = "Kendra"; }, "ValidationException" },
        { "an unclosed tag", [](auto& r) { r.text = "<speak><prosody rate='slow'>Bonjour</speak>"; },
            "InvalidSsmlException" },
        { "text outside speak", [](auto& r) { r.text = "Bonjour"; }, "InvalidSsmlException" },
        { "an unsupported tag", [](auto& r) { r.text = "<speak><emphasis>Bonjour</emphasis></speak>"; },
            "InvalidSsmlException" },
        { "a bad rate", [](auto& r) { r.text = "<speak><prosody rate='warp'>Bonjour</prosody></speak>"; },
            "InvalidSsmlException" },
        { "the neural engine", [](auto& r) { r.engine = "neural"; }, "EngineNotSupportedException" },
        { "over 3000 characters",
            [](auto& r) { r.text = "<speak>" + std::string(3001, 'a') + "</speak>"; }, "TextLengthExceededException" },
        { "marks without types", [](auto& r) { r.outputFormat = PollyOutputFormat::Json; }, "ValidationException" },
    };
    PollyClient polly(Config());
    for (const Case& c : cases) {
        // Starting from MP3 leaves the list of mark types empty; the last case depends on that, as
        // it switches the format and nothing else.
        PollySynthesisRequest request = Request("Celine", "<speak>Bonjour</speak>", PollyOutputFormat::Mp3);
        c.change(request);
        auto result = polly.SynthesizeSpeech(request);
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.Error().type, c.type) << c.what;
        EXPECT_EQ(result.Error().httpStatus, 400) << c.what;
    }
}

}
}
