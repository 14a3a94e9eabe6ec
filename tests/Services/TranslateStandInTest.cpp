// The translation and language stand-ins through the app's own Translate and Comprehend clients: Apertium's
// pairs, the road through Spanish, "auto", the unsupported pair as Translate answers it, and CLD2's languages.

#include "AwsStandInFixture.h"

#include "Platform/Aws/ComprehendClient.h"
#include "Platform/Aws/TranslateClient.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace Tests {
namespace {

using namespace Platform::Aws;

std::string Lower(std::string text)
{
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which the bytes of accented letters can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Starts the service with the fixture's options as they are. A test that must change an option
// first uses AwsStandInFixture directly and starts the service itself.
class TranslateStandIn : public AwsStandInFixture {
protected:
    void SetUp() override
    {
        AwsStandInFixture::SetUp();
        StartService();
    }
};

TEST_F(TranslateStandIn, TranslatesFrenchToEnglishThroughSpanishAndToSpanishDirectly)
{
    TranslateClient translate(Config());
    const std::string french = "Le chat dort.";
    struct Case {
        const char* target;
        const char* word; // a known word of the translation
    };
    // One known word is looked for rather than a whole sentence, so the test does not depend on
    // the exact wording of the translation.
    for (const Case& c : { Case { "en", "cat" }, Case { "es", "gato" } }) {
        auto result = translate.TranslateText(french, "fr", c.target);
        ASSERT_TRUE(result) << c.target << ": " << result.Error().Describe();
        std::string translated = Lower(result.Value().translatedText);
        EXPECT_NE(translated.find(c.word), std::string::npos) << translated;
        // A text handed back untranslated would still contain "chat", which this rules out.
        EXPECT_EQ(translated.find("chat"), std::string::npos) << translated;
        EXPECT_EQ(result.Value().sourceLanguageCode, "fr");
        EXPECT_EQ(result.Value().targetLanguageCode, c.target);
    }
}

TEST_F(TranslateStandIn, DetectsAnAutoSourceAndKeepsATextAlreadyInTheTarget)
{
    TranslateClient translate(Config());
    const std::string french = "Le petit chat de la voisine dort toute la journée sur le canapé du salon.";
    // With "auto" the answer names the language found, here "fr", and not the word that was sent.
    // The sentence is longer than in the other tests to give the detection enough words.
    auto detected = translate.TranslateText(french, "auto", "es");
    ASSERT_TRUE(detected) << detected.Error().Describe();
    EXPECT_EQ(detected.Value().sourceLanguageCode, "fr");
    EXPECT_NE(Lower(detected.Value().translatedText).find("gato"), std::string::npos);

    // The codes differ only in case, so they count as the same language and the text comes back
    // byte for byte, without a translation.
    auto same = translate.TranslateText(french, "FR", "fr");
    ASSERT_TRUE(same) << same.Error().Describe();
    EXPECT_EQ(same.Value().translatedText, french);
}

TEST_F(TranslateStandIn, RefusesWhatTranslateRefusesInItsErrorShape)
{
    TranslateClient translate(Config());
    struct Case {
        std::string text;
        const char* source;
        const char* target;
        const char* type;
    };
    // Two pairs that are not offered, a text over the size limit and an empty one. The long text
    // is plain ASCII, so its 10,001 letters are also 10,001 bytes. The pair "en" to "es" in the
    // last two leaves the text as the only thing to refuse.
    const Case cases[] = {
        { "Le chat dort.", "fr", "de", "UnsupportedLanguagePairException" },
        { "猫が寝ています。", "ja", "en", "UnsupportedLanguagePairException" },
        { std::string(10'001, 'a'), "en", "es", "TextSizeLimitExceededException" },
        { "", "en", "es", "ValidationException" },
    };
    for (const Case& c : cases) {
        auto result = translate.TranslateText(c.text, c.source, c.target);
        ASSERT_FALSE(result) << c.source << "-" << c.target;
        // The kind shows that the client read an answer from the service, and did not merely fail
        // to reach it.
        EXPECT_EQ(result.Error().kind, AwsErrorKind::Service);
        EXPECT_EQ(result.Error().type, c.type);
        EXPECT_EQ(result.Error().httpStatus, 400);
    }
}

// An apertium that lists fr-es and then hangs, or fails: the translation ends within its limit either way.
TEST_F(AwsStandInFixture, ATranslationThatOverrunsItsLimitOrFailsIsAnsweredAsAServiceFault)
{
    const std::string program = (folder / "apertium").string();
    // Listing is answered before the variable is looked at, so the pair is known in both halves of
    // the test. "exec" makes the sleep take the shell's place. The stream is a temporary, closed
    // at the end of the statement, so the script is complete before it is made executable and run.
    std::ofstream(program) << "#!/bin/sh\n[ \"$1\" = -l ] && { echo '  fr-es'; exit 0; }\n"
                              "[ -n \"$QUILBO_TEST_APERTIUM_FAILS\" ] && exit 3\nexec sleep 30\n";
    ::chmod(program.c_str(), 0700);
    // Both options are set before StartService, so that the service starts with the script and the
    // short limit.
    options.apertiumProgram = program;
    options.translationTimeLimit = std::chrono::milliseconds(300);
    StartService();
    TranslateClient translate(Config());

    auto start = std::chrono::steady_clock::now();
    auto hung = translate.TranslateText("Le chat", "fr", "es");
    ASSERT_FALSE(hung);
    EXPECT_EQ(hung.Error().type, "ServiceUnavailableException");
    EXPECT_EQ(hung.Error().httpStatus, 503);
    // The script would sleep for 30 seconds, so an answer within 10 shows that the 300 ms limit
    // ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    ::setenv("QUILBO_TEST_APERTIUM_FAILS", "1", 1);
    // The script inherits the variable set just above and exits with 3 at once. A failed program
    // is answered with 500, one that ran out of time with 503, so the two can be told apart.
    auto failed = translate.TranslateText("Le chat", "fr", "es");
    ::unsetenv("QUILBO_TEST_APERTIUM_FAILS");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Error().type, "InternalServerException");
    EXPECT_EQ(failed.Error().httpStatus, 500);
}

TEST_F(TranslateStandIn, ComprehendFindsFrenchWithScoresAsFractions)
{
    ComprehendClient comprehend(Config());
    auto result = comprehend.DetectDominantLanguage(
        "Les enfants marchent vers l'école chaque matin et parlent des jeux de la journée.");
    ASSERT_TRUE(result) << result.Error().Describe();
    ASSERT_FALSE(result.Value().empty());
    EXPECT_EQ(result.Value().front().languageCode, "fr");
    // The scores are shares of the text between 0 and 1, not percentages. They may add up to less
    // than 1, and the small margin allows for rounding in the sum.
    double sum = 0;
    for (const DominantLanguage& language : result.Value()) {
        EXPECT_GT(language.score, 0.0);
        sum += language.score;
    }
    EXPECT_LE(sum, 1.0 + 1e-9);
    // More than half means that no other language can score higher, so the first entry is truly
    // the dominant one.
    EXPECT_GT(result.Value().front().score, 0.5);

    // Empty text is an error here, not an empty list of languages.
    auto empty = comprehend.DetectDominantLanguage("");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.Error().type, "ValidationException");
}

}
}
