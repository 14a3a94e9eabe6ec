#include "Recognition/RecognitionFixture.h"
#include "Support/LogCapture.h"

using namespace Tests;
using CloudService::CloudServiceContentStore;

namespace {

struct WebServiceManagerTest : RecognitionFixture { };

}

TEST_F(WebServiceManagerTest, TheDetectedLanguageIsSavedWithOrWithoutASynthesiser)
{
    CloudServiceContentStore::languages = { "de", "fr" };
    events->LanguageIdentifierProcessing();
    EXPECT_EQ(Setting("sourceLanguageCode"), "de");

    std::string voice;
    Managers::WebServiceManager::setVoiceCode = [&](const std::string& code) { voice = code; };
    CloudServiceContentStore::languages.clear();
    store->EditAppData("language", "Japanese");
    events->LanguageIdentifierProcessing();
    EXPECT_EQ(Setting("sourceLanguageCode"), "ja");
    EXPECT_EQ(voice, "ja");

    store->EditAppData("language", "Klingon");
    events->LanguageIdentifierProcessing();
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
    EXPECT_EQ(voice, "en");
}

TEST_F(WebServiceManagerTest, TheEveryFrameResetWritesOnlyWhenSomethingChanges)
{
    store->EditAppData("sourceLanguageCode", "fr");
    events->SourceTextDetectedLanguage = "fr";
    events->ResetSourceTextDetectedLanguage();
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
    EXPECT_EQ(events->SourceTextDetectedLanguage, "");

    // Called every frame by the capture page: no more writes while nothing changes.
    const int writes = preferences->writes;
    for (int frame = 0; frame < 30; ++frame)
        events->ResetSourceTextDetectedLanguage();
    EXPECT_EQ(preferences->writes, writes);

    // A change made elsewhere is put back at the next call.
    store->EditAppData("sourceLanguageCode", "it");
    events->ResetSourceTextDetectedLanguage();
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
}

TEST_F(WebServiceManagerTest, CallbacksHoldOneHandlerEach)
{
    int first = 0, second = 0;
    events->onTextError = [&] { ++first; };
    events->onTextError = [&] { ++second; };
    events->FireTextError();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    events->onTextRecognized = nullptr;
    events->FireTextRecognized("nothing happens");
}

TEST_F(WebServiceManagerTest, AWatchedTaskReportsALostConnectionWhileItRuns)
{
    Engine::TaskCompletionSource<void> translation;
    online = false;
    static_cast<void>(events->StartCoroutine(events->WaitForTaskCompletion(translation.GetTask())));
    Frames(3);
    EXPECT_GE(connectionErrors, 3);
    const int seen = connectionErrors;
    translation.SetResult();
    Frames(3);
    EXPECT_LE(connectionErrors, seen + 1);
}
