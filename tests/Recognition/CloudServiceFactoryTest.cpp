/*
 * Checks which cloud provider the factory returns for an id, which languages the providers offer,
 * and how a text's language is settled. Languages are loaded before each case because the
 * providers' lists are compared with the defaults. The word tally and the content store are
 * static, so one case's words would reach the next without the reset in TearDown.
 */
#include "Engine/Core/StaticStores.h"
#include "Scripts/Tools/CloudService/AwsCloudService.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/CloudServiceFactory.h"
#include "Scripts/Tools/CloudService/CloudTranslator/AwsTranslate.h"
#include "Scripts/Tools/CloudService/GoogleVisionCloudService.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"

#include <gtest/gtest.h>

using namespace Corvane::Scripts::Tools;
using CloudService::CloudServiceFactory;

namespace {

struct CloudServiceFactoryTest : testing::Test {
    void SetUp() override { Language::QuilboLanguage::InitLanguagesFromStorage(); }
    void TearDown() override { Engine::StaticStores::ResetAll(); }
    CloudServiceFactory factory;
};

// Keeps the order of the list, so comparing two results also compares the order in which languages
// are offered.
std::vector<std::string> Codes(const std::vector<Language::ISOLanguage>& languages)
{
    std::vector<std::string> codes;
    for (auto& language : languages)
        codes.push_back(language.Code);
    return codes;
}

}

TEST_F(CloudServiceFactoryTest, OnlyTheExactGoogleIdGivesTheGoogleProvider)
{
    EXPECT_NE(dynamic_cast<CloudService::GoogleVisionCloudService*>(factory.Create("GOOGLE_VISION").get()), nullptr);
    // The match is exact: lower case, a trailing space and an empty id each end at the AWS
    // provider instead of giving null.
    for (const char* id : { "", "AWS_TEXTRACT", "google_vision", "GOOGLE_VISION " }) {
        SCOPED_TRACE(id);
        EXPECT_NE(dynamic_cast<CloudService::AwsCloudService*>(factory.Create(id).get()), nullptr);
    }
    EXPECT_NE(dynamic_cast<CloudService::CloudTranslator::AwsTranslate*>(factory.CreateTranslator("anything").get()), nullptr);
}

TEST_F(CloudServiceFactoryTest, BothProvidersOfferTheDefaultLanguages)
{
    const auto defaults = Codes(Language::QuilboLanguage::GetDefaultLanguages());
    // Two empty lists would compare equal and prove nothing, so the defaults must hold something
    // first.
    ASSERT_FALSE(defaults.empty());
    for (const char* id : { "GOOGLE_VISION", "AWS_TEXTRACT" }) {
        SCOPED_TRACE(id);
        auto provider = factory.Create(id);
        EXPECT_EQ(Codes(provider->IdentifyAvailableLanguages()), defaults);
        ASSERT_TRUE(provider->GetLanguages());
        EXPECT_EQ(Codes(provider->GetLanguages()->availableLanguages), defaults);
    }
}

TEST_F(CloudServiceFactoryTest, GoogleLanguageIdentificationReadsTheWordTally)
{
    // "de" is stored first but once, "fr" twice, so the result below is ordered by count and not
    // by arrival.
    Language::GoogleVisionLanguages::StoreWordLanguage("de");
    Language::GoogleVisionLanguages::StoreWordLanguage("fr");
    Language::GoogleVisionLanguages::StoreWordLanguage("fr");
    CloudService::GoogleVisionCloudService google;
    // The text passed in has no influence here; the languages come from the words stored above,
    // and the task is already complete on return.
    auto task = google.IdentifyTextLanguage("ignored", "en");
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(CloudService::CloudServiceContentStore::languages, (std::vector<std::string> { "fr", "de" }));
}

TEST_F(CloudServiceFactoryTest, ALanguageTheServiceLacksFallsBackToTheAppLanguage)
{
    CloudService::CloudNLP::AwsComprehendNLP nlp;
    // A supported code comes back in the caller's own spelling, upper case included; "xx" is
    // replaced by the second argument.
    EXPECT_EQ(nlp.VerifyLanguageDisponibility("FR", "en"), "FR");
    EXPECT_EQ(nlp.VerifyLanguageDisponibility("xx", "en"), "en");
}
