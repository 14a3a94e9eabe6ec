// The missing-font popup on the result pages: offered for a text whose script's font is not on the device, the
// download from a content host on the loopback, the text then drawn with the downloaded font, and the popup's
// states, buttons and pictures.

#include "Result/ResultFixture.h"

#include "Engine/Render/Screen.h"
#include "Language/FontBundleServer.h"
#include "Platform/Configuration/Configuration.h"
#include "Scripts/Screens/PopupMissingFontManager.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Engine/UI/Button.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Support/LogCapture.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

using namespace Tests;
using Corvane::Scripts::Screens::PopupMissingFontManager;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Service::FontDownloader;

namespace {

// The name as the text element gives it, with a single backslash once the escape is read;
// DrawnWith() is compared with the file on the device instead.
constexpr const char* kArabicFont = "NotoSans\\NotoSansArabic-Regular";
const char* const kArabicText = "نص حكيم له سر قاطع وذو شأن عظيم";
constexpr const char* kPopup = "Popup_Missing_Font";

struct MissingFontPopupTest : ResultFixture {
    void SetUp() override
    {
        // The base set-up comes first, because the lines below use its server and look the popup
        // up in its scene.
        ResultFixture::SetUp();
        fonts.ServeBundle("notosansarabic");
        fonts.Start();
        // The configuration is handed over as a whole, so the addresses of the fixture's own
        // server are set along with the content host, which points at the font server on the
        // loopback.
        Platform::Configuration config;
        config.Set("extractionServiceUrl", server.BaseUrl());
        config.Set("productName", "Quilbo");
        config.Set("settingsServiceUrl", server.BaseUrl() + "/mobile-app");
        config.Set("contentHostUrl", fonts.BaseUrl());
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
        // A plain pointer into the scene, which owns the popup. It is fetched once and stays in
        // use while the popup is hidden and shown again.
        popup = Find(kPopup)->GetComponent<PopupMissingFontManager>();
    }

    // An Arabic text on the portrait page; the popup comes up at the end of that frame.
    void ShowArabic()
    {
        // The language is stored before the text is shown, because the page judges by it which
        // font the text needs.
        store->EditAppData("sourceLanguageCode", "ar");
        ShowNewText(kArabicText);
        driver->Step(2);
    }

    // Looks at the whole chain of parents, so an object inside a hidden panel counts as hidden. An
    // empty or expired pointer counts as not shown as well.
    bool Shown(const Engine::WeakPtr<Engine::GameObject>& object) const { return object && object->activeInHierarchy(); }
    bool Shown(const Engine::WeakPtr<Engine::TextElement>& text) const { return text && text->gameObject()->activeInHierarchy(); }
    // The popup keeps its buttons' labels, not the buttons. The button is the label's parent, and
    // its state is the one that counts.
    bool ButtonShown(const Engine::WeakPtr<Engine::TextElement>& label) const { return label && label->gameObject()->parent()->activeInHierarchy(); }

    void Press(const char* button) { Tap(std::string(kPopup) + "/Panel/" + button); }

    // Presses download and steps until the run and the popup's progress have ended.
    void DownloadToTheEnd()
    {
        Press("DownloadButton");
        // The files come over a real connection, so the wait is in real time and not in a number
        // of frames. The end of the run alone is not enough: the popup must also have put its
        // loader away before its final state can be checked.
        EXPECT_TRUE(driver->RunUntilRealtime([&] { return popup->fontDownloader->progress().isFontDownloadProcessingEnd && !Shown(popup->loader); }));
    }

    // A fresh FontDownloader is made only to ask for the device folder; the path is the same one
    // the popup's own downloader must write to.
    std::filesystem::path Bundle() const { return FontDownloader().DeviceFolder() / "notosansarabic"; }
    // The font file the page's text is drawn with.
    std::filesystem::path DrawnWith(ScreenResultatManager* page = nullptr) const { return Text(page).textLayout().FontFileAt(0); }

    FontBundleServer fonts;
    PopupMissingFontManager* popup = nullptr;
};

}

TEST_F(MissingFontPopupTest, ATextWhoseFontIsMissingOffersItAndTheDownloadDrawsTheTextWithIt)
{
    ShowArabic();
    ASSERT_TRUE(On(kPopup));
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "ar");
    // Shown directly: the router still says the result page.
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Resultat");
    // The offer, in the interface's language (French).
    EXPECT_TRUE(Shown(popup->initialIcon) && Shown(popup->cautiontext) && ButtonShown(popup->downloadButtonText));
    // The offer, the progress, the success and the failure share one panel, so each state is
    // checked both for what it shows and for what it must hide.
    EXPECT_FALSE(Shown(popup->loader) || Shown(popup->downloadIsDone) || Shown(popup->downloadIsFailed) || ButtonShown(popup->doneCloseButton));
    EXPECT_EQ(popup->warningInformation->text(), "<b>La langue Arabe</b> a été détectée et nécessite l'<b>installation d'une police spécifique</b> pour s'afficher correctement");
    EXPECT_EQ(popup->downloadButtonText->text(), "<b>Télécharger et installer la police Arabe</b>");
    // The size of the download is checked with its number, while for the figure in Go only the
    // unit is looked for.
    EXPECT_NE(popup->sizeOfFileToDownload->text().find("635 Ko"), std::string::npos);
    EXPECT_NE(popup->sizeOfFileToDownload->text().find(" Go"), std::string::npos);
    // The starting point: the text is not yet drawn with the downloaded file, so the equality
    // after the download shows a real change.
    EXPECT_NE(DrawnWith(), Bundle());

    Press("DownloadButton");
    // A single frame is enough for the popup to pass from the offer to the progress.
    driver->Step();
    EXPECT_TRUE(Shown(popup->loader));
    EXPECT_TRUE(Shown(popup->progressFileDownload));
    EXPECT_FALSE(Shown(popup->warningInformation) || ButtonShown(popup->downloadButtonText));
    EXPECT_TRUE(driver->RunUntilRealtime([&] { return ButtonShown(popup->doneCloseButton); }));
    EXPECT_TRUE(Shown(popup->downloadIsDone));
    EXPECT_FALSE(Shown(popup->loader) || Shown(popup->progressFileDownload));
    EXPECT_EQ(popup->warningInformation->text(), "<b>La langue Arabe</b> a été installée correctement");
    EXPECT_TRUE(popup->fontWasDownloaded);

    Press("DoneButton");
    // The popup has closed and the page has refreshed and loaded the font within these frames; the
    // checks below need all of that.
    driver->Step(3);
    EXPECT_FALSE(On(kPopup));
    // A finished download clears the language, unlike the cross, which keeps it.
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "");
    EXPECT_TRUE(portrait->canToggleFontDownloadPopup);
    EXPECT_EQ(Text().font(), kArabicFont);
    EXPECT_EQ(DrawnWith(), Bundle());
    // The flag is on while the page loads a font, so it must be off again once the text is drawn.
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("isLoadingAssetBundle"));
    // The font is there now: the popup is not offered again.
    driver->Step(3);
    EXPECT_FALSE(On(kPopup));
}

TEST_F(MissingFontPopupTest, AFailedFileShowsTheFailureAndTheButtonFetchesOnlyWhatIsMissing)
{
    // The answer has status 200 but an HTML page as its body, as a network's sign-in page would
    // send. The status alone would pass for a success, so the failure has to come from the
    // content.
    fonts.Replace("notosansarabic", { 200, "<html><body>Sign in to the network</body></html>", "text/html" });
    ShowArabic();
    DownloadToTheEnd();
    EXPECT_TRUE(Shown(popup->downloadIsFailed) && Shown(popup->cautiontext) && ButtonShown(popup->downloadButtonText));
    EXPECT_FALSE(Shown(popup->downloadIsDone) || ButtonShown(popup->doneCloseButton));
    EXPECT_EQ(popup->warningInformation->text(),
        "Un problème est survenu pendant le téléchargement du fichier de police.<br>Veuillez réessayer plus tard ou nous contacter si le problème persiste");
    EXPECT_FALSE(popup->fontWasDownloaded);
    // The wrong answer must not be left on the device, where it could later pass for the font.
    EXPECT_FALSE(std::filesystem::exists(Bundle()));

    fonts.Restore();
    // Counted after the failed run, so the difference below belongs to the second press alone.
    const size_t asked = fonts.Asked().size();
    DownloadToTheEnd();
    EXPECT_TRUE(ButtonShown(popup->doneCloseButton));
    // A full run asks for four files, as the next test counts. Only one more request here means
    // that the three files already fetched were kept.
    EXPECT_EQ(fonts.Asked().size(), asked + 1);
}

TEST_F(MissingFontPopupTest, TwoPressesAndAPressAfterThePopupCameBackStartOneRun)
{
    // The font file comes slowly, so the run is still going when the popup comes back.
    fonts.Replace("notosansarabic", { 200, FontBundleServer::Bytes("notosansarabic"), "application/octet-stream", std::chrono::milliseconds(1500) });
    ShowArabic();
    Press("DownloadButton");
    // The first press hides the download button, so the second one is made by calling its handler
    // directly.
    popup->DownloadAllFontFileForLang();
    // The back key leaves for the capture page mid-run; the page offers the popup again when it is shown anew.
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    driver->Step();
    EXPECT_FALSE(On(kPopup));
    // Leaving the page must not end the run; the rest of the test depends on it still going.
    EXPECT_FALSE(popup->fontDownloader->progress().isFontDownloadProcessingEnd);
    // Allowed again by hand, since this popup was not closed by its Done button, after which the
    // flag is true.
    portrait->canToggleFontDownloadPopup = true;
    ShowArabic();
    ASSERT_TRUE(On(kPopup));
    // The popup that came back shows its offer although the first run is still going, so a third
    // press is possible.
    ASSERT_TRUE(ButtonShown(popup->downloadButtonText));
    Press("DownloadButton");
    EXPECT_TRUE(driver->RunUntilRealtime([&] { return ButtonShown(popup->doneCloseButton); }));
    // Three presses, yet four requests: one for each file of a single run. A second run would have
    // asked for some files again.
    EXPECT_EQ(fonts.Asked().size(), 4u);
    // The progress must agree with the server's count, so the presses that joined the run have not
    // added to it or started it afresh.
    EXPECT_EQ(popup->fontDownloader->progress().numberOfFontDownloaded, 4);
    EXPECT_EQ(popup->fontDownloader->progress().numberOfFontFailed, 0);
}

TEST_F(MissingFontPopupTest, TheCrossBeforeADownloadLeavesForTheCapturePageAndKeepsTheLanguage)
{
    ShowArabic();
    Press("CloseButton");
    driver->Step();
    EXPECT_TRUE(On("Screen_Capture"));
    EXPECT_FALSE(On(kPopup));
    EXPECT_FALSE(On("Screen_Resultat"));
    // The language stays stored, because nothing was downloaded for it.
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "ar");
}

TEST_F(MissingFontPopupTest, AResultPageThatHidesWhileItsFontLoadsLeavesTheLoadingFlagOff)
{
    ShowArabic();
    DownloadToTheEnd();
    popup->ClosePopup();
    // Read before any frame has passed: closing the popup starts the page's font load at once,
    // within the same call.
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("isLoadingAssetBundle"));
    // The page goes in the frame its refresh started the load in.
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    driver->Step(2);
    // The page was hidden before its load could finish, so the flag has to be cleared on the way
    // out. Left on, it would tell of a load that no longer runs.
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("isLoadingAssetBundle"));
    // A later page still loads its font (the capture page set the source language back to "auto").
    ShowArabic();
    // One more frame for the load of the font already on the device; nothing is downloaded this
    // time.
    driver->Step();
    EXPECT_EQ(Text().font(), kArabicFont);
    EXPECT_EQ(DrawnWith(), Bundle());
}

TEST_F(MissingFontPopupTest, OnTheLandscapePageThePopupActsOnThatPage)
{
    ShowArabic();
    // The turn comes after the popup was offered, so the popup has to change over from the
    // portrait page to the landscape one.
    window->Resize(960, 540);
    driver->Step(3);
    ASSERT_TRUE(On("Screen_Resultat_Landscape"));
    // The popup offered on the portrait page stays up on the landscape one.
    ASSERT_TRUE(On(kPopup));
    DownloadToTheEnd();
    Press("DoneButton");
    driver->Step(3);
    EXPECT_FALSE(On(kPopup));
    // The flag and the text are read from the landscape page, since the popup must act on the page
    // in use and not on the one that offered it.
    EXPECT_TRUE(landscape->canToggleFontDownloadPopup);
    EXPECT_EQ(Text(landscape).font(), kArabicFont);
    EXPECT_EQ(DrawnWith(landscape), Bundle());
}

TEST_F(MissingFontPopupTest, TheCrossOnTheLandscapePageLeavesForTheCapturePage)
{
    store->EditAppData("sourceLanguageCode", "ar");
    // The window is wide before the text is shown, so here the landscape page makes the offer
    // itself, unlike in the test above.
    window->Resize(960, 540);
    ShowNewText(kArabicText);
    driver->Step(3);
    ASSERT_TRUE(On("Screen_Resultat_Landscape"));
    ASSERT_TRUE(On(kPopup));
    Press("CloseButton");
    driver->Step();
    EXPECT_TRUE(On("Screen_Capture"));
    EXPECT_FALSE(On(kPopup));
}

TEST_F(MissingFontPopupTest, TheSettingsPopupsFontButtonOpensThePopupForTheTargetLanguage)
{
    // The source is French, which needs no download, and only the target is Arabic. The popup can
    // then come only from the settings button.
    store->EditAppData("sourceLanguageCode", "fr");
    store->EditAppData("targetLanguageCode", "ar");
    ShowNewText("Le chat dort.");
    portrait->OpenSettingsPopup();
    driver->Step(2);
    auto* settings = portrait->PopupSettings->GetComponent<Corvane::Scripts::Screens::PopupSettingsManager>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->fontDownloadButtonText);
    // The settings popup keeps the button's label, so the button is taken from the label's parent.
    auto* button = settings->fontDownloadButtonText->gameObject()->parent()->GetComponent<Engine::UI::Button>();
    ASSERT_NE(button, nullptr);
    // Runs the button's handlers directly, so its place in the settings popup does not matter.
    button->onClick.Invoke();
    driver->Step();
    ASSERT_TRUE(On(kPopup));
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "ar");
    EXPECT_EQ(popup->downloadButtonText->text(), "<b>Télécharger et installer la police Arabe</b>");
    DownloadToTheEnd();
    EXPECT_TRUE(ButtonShown(popup->doneCloseButton));
    EXPECT_TRUE(std::filesystem::exists(Bundle()));
}

TEST_F(MissingFontPopupTest, PicturesInPortraitAndLandscapeInFrenchAndEnglish)
{
    // The loop variable hides the fixture's member of the same name, which is why the switch below
    // is written with this->. French has to come first, because nothing switches back to it.
    for (const std::string language : { "French", "English" }) {
        // French is the language the fixture starts with, so nothing is done for it; void() only
        // gives both branches the same type.
        language == "French" ? void() : this->language->SwitchTranslationTo(language);
        for (const bool wide : { false, true }) {
            SCOPED_TRACE(language + (wide ? " landscape" : " portrait"));
            window->Resize(wide ? 960 : 540, wide ? 540 : 960);
            // Set on both pages, because each round uses one of them and an earlier round may have
            // used up its offer.
            portrait->canToggleFontDownloadPopup = landscape->canToggleFontDownloadPopup = true;
            // The popup of the round before is put away, so finding it shown again proves a new
            // offer.
            Find(kPopup)->SetActive(false);
            ShowArabic();
            driver->Step(2);
            ASSERT_TRUE(On(kPopup));
            auto shot = WriteScreenshot(*ui, std::string("missing-font-") + (language == "French" ? "fr" : "en") + (wide ? "-landscape" : "-portrait"));
            ASSERT_TRUE(shot);
            // The white panel in the middle (inside its left edge, where nothing is drawn), the page dimmed at the edges.
            const float scale = float(shot->width()) / (wide ? 1920.0f : 1080.0f);
            // In a portrait shot 540 wide the scale is 0.5, so x is 270 - 221.4 = 48.6, cut to 48.
            // In a landscape shot 960 wide it is 480 - 221.4 = 258.6, cut to 258.
            const auto middle = PixelFromTop(*shot, int(shot->width() / 2 - 0.45f * 984 * scale), shot->height() / 2);
            const auto edge = PixelFromTop(*shot, 4, 4);
            // The three channels are added up, so the panel must average above 200 a channel and
            // the dimmed edge below 140.
            EXPECT_GT(int(middle.r) + middle.g + middle.b, 3 * 200);
            EXPECT_LT(int(edge.r) + edge.g + edge.b, 3 * 140);
        }
    }
}
