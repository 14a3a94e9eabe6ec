// The service's parts that need no server: base64, language counts, the command line, the idle engines and the
// recognition slots.

#include "Base64.h"
#include "IdleEngineCache.h"
#include "LanguageIdentifier.h"
#include "RecognitionSlots.h"
#include "ServiceOptions.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

using QuilboServices::DecodeBase64;
using QuilboServices::EncodeBase64;
using QuilboServices::LanguageCounts;
using QuilboServices::LanguageIdentifier;

TEST(ServiceBase64, DecodesWhatItEncodesAndRefusesWhatIsNotBase64)
{
    // The lengths 0 to 3 cover each padding case: "f" ends in two signs, "fo" in one, "foo" in
    // none. The last string holds a zero byte, so its length of 6 is given; without it the string
    // would stop after the first byte.
    for (std::string bytes : { std::string(""), std::string("f"), std::string("fo"), std::string("foo"),
             std::string("\xff\x00\x10\x80zz", 6) })
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    // Four bytes are one full group and one byte over: "foo" gives "Zm9v" and "b" gives "Yg==".
    EXPECT_EQ(EncodeBase64("foob"), "Zm9vYg==");
    // Line breaks inside the text are skipped, as in base64 wrapped over several lines.
    EXPECT_EQ(DecodeBase64("Zm9v\r\nYmFy"), "foobar");

    // In order: a sign outside the alphabet, a lone last character (6 bits, too few for a byte),
    // padding in the middle, padding too long for two characters and then for one, padding one
    // sign short, and a character outside ASCII.
    for (const char* bad : { "Zm9v*", "Zm9vY", "Zm=9v", "Zm9vYg===", "Zm9vY===", "Zg=", "é" })
        EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

TEST(ServiceLanguages, CountsWordsPerTableCodeWithTheMainLanguageLast)
{
    const std::string english = "The children walk to school every morning and they talk about the games they "
                                "will play together after their lessons are finished for the day. ";
    const std::string french = "Les enfants marchent vers l'école chaque matin et parlent des jeux auxquels ils "
                               "joueront ensemble après la fin de leurs leçons de la journée. ";
    // The English text has 25 words and is given twice, so 50; the French has 24, with "l'école"
    // counted as one word. The counts run from the smallest to the largest, so a caller finds the
    // main language at the back.
    LanguageCounts counts = LanguageIdentifier::Identify(english + english + french);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].first, "fr");
    EXPECT_EQ(counts[1].first, "en");
    EXPECT_EQ(counts[1].second, 50);
    EXPECT_EQ(counts[0].second, 24);
}

TEST(ServiceLanguages, MapsDetectorCodesOntoTheTableCodes)
{
    struct Case {
        const char* text;
        const char* code;
    };
    // Hebrew must come out as "iw", not "he", and the two Chinese scripts must stay apart:
    // traditional as "zh-TW", simplified as plain "zh".
    const Case cases[] = {
        { "שלום, זהו טקסט קצר בעברית שנכתב כדי לבדוק את זיהוי השפה של השירות.", "iw" },
        { "這是一段繁體中文的文字，我們用它來測試語言辨識是否正確，並且確認結果。", "zh-TW" },
        { "这是一段简体中文的文字，我们用它来测试语言识别是否正确，并且确认结果。", "zh" },
        { "今日はとても良い天気なので、子どもたちは公園で遊んでいます。", "ja" },
        { "Сегодня хорошая погода, и дети играют в парке рядом с домом.", "ru" },
    };
    for (const Case& c : cases) {
        LanguageCounts counts = LanguageIdentifier::Identify(c.text);
        ASSERT_FALSE(counts.empty()) << c.text;
        // Only the last entry is compared, so a short text may also have a few words counted for
        // another language.
        EXPECT_EQ(counts.back().first, c.code) << c.text;
    }
}

TEST(ServiceLanguages, TextWithoutWordsHasNoLanguage)
{
    // Empty text, blanks, punctuation and bytes that are not UTF-8 all give an empty list, so a
    // caller must check for that before it reads the last entry.
    for (const char* text : { "", "   \n\n", "... !!! ---", "\xff\xfe" })
        EXPECT_TRUE(LanguageIdentifier::Identify(text).empty()) << text;
}

TEST(ServiceCommandLine, ReadsItsOptionsAndRefusesWrongOnes)
{
    // Port 0 is accepted, and the content folder is not given here: it follows from the data
    // folder.
    auto parsed = QuilboServices::ParseServiceOptions(
        { "--port", "0", "--data-dir", "/tmp/d", "--time-limit", "5", "--host", "0.0.0.0" });
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->port, 0);
    EXPECT_EQ(parsed.options->host, "0.0.0.0");
    EXPECT_EQ(parsed.options->dataFolder, "/tmp/d");
    EXPECT_EQ(parsed.options->contentFolder, "/tmp/d/content");
    EXPECT_EQ(parsed.options->timeLimit, std::chrono::seconds(5));

    EXPECT_EQ(QuilboServices::ParseServiceOptions({}).options->host, "127.0.0.1");
    // A port above 65535, a number with a letter after it, an option without its value, an unknown
    // option and a limit of zero each leave the options unset, so no partly read command line is
    // used.
    for (std::vector<std::string> bad : { std::vector<std::string> { "--port", "70000" },
             { "--port", "8x" }, { "--port" }, { "--colour", "red" }, { "--time-limit", "0" } })
        EXPECT_FALSE(QuilboServices::ParseServiceOptions(bad).options) << bad[0];
    EXPECT_TRUE(QuilboServices::ParseServiceOptions({ "--help" }).helpAsked);
}

TEST(ServiceIdleEngines, KeepsOnePerKeyAndGivesUpTheLeastRecentlyUsed)
{
    QuilboServices::IdleEngineCache<int> cache(3);
    // Gives the number of engines that the cache handed back; the engines themselves are destroyed
    // when the lambda returns.
    auto put = [&cache](const std::string& key, int value) {
        return cache.Put(key, std::make_unique<int>(value)).size();
    };
    EXPECT_EQ(put("osd", 1), 0u);
    EXPECT_EQ(put("latin", 2), 0u);
    // The newcomer is the one handed back: engine 2 stays under "latin", as its value shows when
    // it is given up below.
    EXPECT_EQ(put("latin", 3), 1u) << "a second idle engine of a key is given up";
    EXPECT_EQ(put("rus", 4), 0u);
    // Taking removes the engine from the cache, so the order is now rus, latin. Putting it back
    // makes it osd, rus, latin.
    ASSERT_TRUE(cache.Take("osd"));  // used again: the most recent once it is back
    EXPECT_EQ(put("osd", 1), 0u);
    EXPECT_EQ(cache.Keys(), (std::vector<std::string> { "osd", "rus", "latin" }));

    // A fourth key exceeds the capacity of 3, so the last in the order goes. The caller receives
    // the engine given up and owns it from then on.
    auto givenUp = cache.Put("jpn", std::make_unique<int>(5));
    ASSERT_EQ(givenUp.size(), 1u);
    EXPECT_EQ(*givenUp[0], 2) << "the least recently used, the Latin engine, goes";
    EXPECT_EQ(cache.Keys(), (std::vector<std::string> { "jpn", "osd", "rus" }));
    EXPECT_FALSE(cache.Take("latin"));
    auto taken = cache.Take("rus");
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 4);
    // An engine has one user at a time: once taken, its key is empty until someone puts it back.
    EXPECT_FALSE(cache.Take("rus"));
}

TEST(ServiceRecognitionSlots, AFullSetRefusesUntilASlotIsGivenBack)
{
    QuilboServices::RecognitionSlots slots(2);
    auto first = slots.TryTake();
    auto second = slots.TryTake();
    EXPECT_TRUE(first && second);
    EXPECT_FALSE(slots.TryTake());

    // Moving hands over the hold without freeing it, so the count stays at two.
    QuilboServices::RecognitionSlots::Slot moved = std::move(first);
    EXPECT_FALSE(slots.TryTake()) << "a moved slot is still held";
    // Assigning an empty slot gives the held one back, which makes room for exactly one more.
    moved = {};
    auto third = slots.TryTake();
    EXPECT_TRUE(third);
    EXPECT_FALSE(slots.TryTake());
}

}
}
