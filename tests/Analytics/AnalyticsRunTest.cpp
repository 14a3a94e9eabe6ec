// The whole app headless, against the local services, the Amazon stand-ins and the AI fakes: each road the reader
// takes records its analytics events once, with their parameters, and the roads that have none record none.

#include "Engine/Core/GameObject.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/AI/ApiSender.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AiFakeServices.h"
#include "Support/AnalyticsRecords.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"
#include "Support/WhenTrue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Corvane::Scripts::Screens::ResultPageInUse;
using Records = std::vector<std::string>;
using Tests::Watch;

struct AnalyticsRunTest : Tests::AppRunFixture {
    AnalyticsRunTest() { amazonStandIns = true; }
    std::string PageJpeg() override
    {
        return Tests::PhotographedPage("Le chat dort sur la table de la cuisine.\n"
                                       "Le chien mange dans le jardin avec les enfants.\n"
                                       "La maison est grande et la porte est rouge.",
            1000, 700, 30);
    }

    // The events recorded since the last call.
    Records NewEvents()
    {
        const Records all = Tests::AnalyticsEvents();
        Records fresh(all.begin() + long(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    static Records ImageEditions()
    {
        Records editions;
        for (const std::string& record : Tests::AnalyticsRecords())
            if (record.find(R"("userProperty":"image_edition")") != std::string::npos)
                editions.push_back(record);
        return editions;
    }

    Tests::AiFakeServices ai;
    size_t seen = 0;
};

}

TEST_F(AnalyticsRunTest, EachRoadRecordsItsEventsOnceWithTheirParameters)
{
    Tests::LogCapture log;
    ai.Start();
    // Beside the Amazon stand-ins' settings.
    for (const auto& [name, value] : ai.Environment(600))
        environment[name] = value;
    const std::string ocrOfThisRun = R"({"event":"OCR","parameters":{"OCRLineCount":0,"OCRWordCount":0}})";
    const int status = RunApp({
        // A photo, recognised.
        { PhotoScript(),
            [&] {
                EXPECT_EQ(NewEvents(), Records { ocrOfThisRun });
                EXPECT_EQ(ImageEditions(), Records {});
                Watch("TranslationShown", [] {
                    auto* page = ResultPageInUse::Get();
                    return page && page->screenVars->isTranslationEnabled && !page->translationManager->isTranslationPending();
                });
                Watch("ReadingAloud", [] { return Corvane::Scripts::Tools::Speech::AWSPollySpeaker::isTimerRunning; });
                Watch("Simplified", [] {
                    auto* page = ResultPageInUse::Get();
                    return page && page->apiSender && page->apiSender->isEnhanced;
                });
            } },
        // Translated, and back to the recognised text.
        { "tap Screen_Resultat/BottomMenu/TranslateButton\n"
          "wait-until-active 60 TranslationShown\n"
          "frames 3\n",
            [&] {
                const std::string translation
                    = R"({"event":"Translation","parameters":{"TranslationLanguage":"en","TranslationOriginalLanguage":"fr"}})";
                EXPECT_EQ(NewEvents(), Records { translation });
            } },
        // Read aloud, paused.
        { "tap Screen_Resultat/BottomMenu/TranslateButton\n"
          "frames 5\n"
          "tap Screen_Resultat/BottomMenu/SpeechButton\n"
          "wait-until-active 120 ReadingAloud\n"
          "tap Screen_Resultat/BottomMenu/PauseButton\n"
          "frames 3\n",
            [&] { EXPECT_EQ(NewEvents(), Records { R"({"event":"TextToSpeech"})" }); } },
        // Simplified, then exported: no events of their own.
        { "tap Screen_Resultat/BottomMenu/SimplifyButton\n"
          "wait-until-active 30 Simplified\n"
          "frames 3\n"
          "tap Screen_Resultat/BottomMenu/ExportButton\n"
          "wait-until-active 2 Screen_Capture_Loading\n"
          "wait 10\n"
          "expect-inactive Screen_Capture_Loading\n"
          "expect-active Screen_Resultat/PopupDownloadComplete\n"
          "# the dimmed page round the message closes it\n"
          "tap 20 200\n"
          "frames 2\n",
            [&] { EXPECT_EQ(NewEvents(), Records {}); } },
        // Pasted: identified, not recognised. The first return from a reading offers the rating popup.
        { "tap Screen_Resultat/TopMenu/BackButton\n"
          "frames 3\n"
          "tap Screen_Capture/PopupAskForReview/Panel/AskLaterButton\n"
          "frames 2\n" + PasteScript("Le chat dort."),
            [&] { EXPECT_EQ(NewEvents(), Records {}); } },
        // An image imported from the pictures, recognised.
        { "tap Screen_Resultat/TopMenu/BackButton\n"
          "frames 3\n"
          "pick " + page.string() + "\n"
          "tap Screen_Capture/BottomMenu/GalleryButton\n"
          "wait-until-active 10 Screen_CaptureProcessing\n"
          "wait-until-active 90 Screen_Resultat\n"
          "frames 3\n",
            [&] { EXPECT_EQ(NewEvents(), Records { ocrOfThisRun }); } },
        // A photo edited with a stroke of the mask (window pixels of the 540 x 960 window: the image at (270, 438),
        // the mask mode at (435, 910), the finish button at (461, 40)), recognised.
        { "tap Screen_Resultat/TopMenu/BackButton\n"
          "frames 3\n"
          "tap Screen_Capture/BottomMenu/PhotoButton\n"
          "frames 2\n"
          "tap 270 438\n"
          "tap 435 910\n"
          "expect-active Screen_Edit_Image/Edition/DisplayArea/ImageDisplay/MaskDisplay\n"
          "drag 150 438 390 438 0.5\n"
          "frames 2\n"
          "tap 461 40\n"
          "wait-until-active 5 Screen_CaptureProcessing\n"
          "wait-until-active 90 Screen_Resultat\n"
          "frames 3\n",
            [&] {
                EXPECT_EQ(NewEvents(), Records { ocrOfThisRun });
                // Opening the editor counts as a brightness edit, as the edition page reports it.
                EXPECT_EQ(ImageEditions(), (Records { R"({"userProperty":"image_edition","value":"brightness"})",
                                               R"({"userProperty":"image_edition","value":"drawing"})" }));
            } },
        },
        // An English interface translating into English.
        { { "language", "English" }, { "targetLanguageCode", "en" } });
    EXPECT_EQ(status, 0);
}
