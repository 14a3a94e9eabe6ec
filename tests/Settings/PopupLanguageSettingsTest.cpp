// The settings popup's language and speech tabs on the result pages, with a French interface: the target list and
// its notices, the translation's availability for the detected language, the voice list built from the local speech
// service's voices (started here on 127.0.0.1, port 0), the speed, the restart notice and its reload on the page in
// use, the switches, and the choices read back by a store that starts again on the same preferences.

#include "Settings/PopupSettingsFixture.h"

#include "Engine/Text/TextElement.h"
#include "Platform/Audio/MemoryAudioPlayer.h"
#include "Platform/Aws/AwsClientConfig.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Scripts/Tools/Service/UserPermission.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/UI/CorvaneSwitch.h"
#include "ServiceServer.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace {

using Corvane::Scripts::Screens::PopupSettingsManager;
using Corvane::Scripts::Screens::ScreenResultatManager;
using Corvane::Scripts::Tools::Storage::SettingsAccess;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Corvane::Scripts::Tools::Language::QuilboLanguage;

constexpr const char* kKeyId = "AKIAQUILBOPOPUPVOICE";
constexpr const char* kSecret = "cG9wdXAgdm9pY2Ugc3RhbmQtaW4gc2VjcmV0";

class PopupLanguageSettingsTest : public Tests::PopupSettingsFixture {
protected:
    void SetUp() override
    {
        PopupSettingsFixture::SetUp();
        const auto credentials = serviceFolders.Root() / "aws-credentials";
        std::ofstream(credentials) << "[default]\naws_access_key_id = " << kKeyId << "\naws_secret_access_key = " << kSecret << "\n";
        ::chmod(credentials.c_str(), 0600);
        options.dataFolder = (serviceFolders.Root() / "data").string();
        options.contentFolder = (serviceFolders.Root() / "content").string();
        options.awsCredentialsFile = credentials.string();
        options.FillDefaults();
        services = std::make_unique<QuilboServices::ServiceServer>(options);
        std::string error;
        ASSERT_TRUE(services->Start(error)) << error;
        Speaker::clientConfigSource = [base = services->BaseUrl()] {
            Platform::Aws::AwsClientConfig config;
            config.endpointUrl = base;
            config.credentials = [] { return std::optional<Platform::Aws::AwsCredentials>({ kKeyId, kSecret, "" }); };
            return config;
        };
        speaker = Engine::GameObject::Create("Audio")->AddComponent<Speaker>();
        auto fetching = speaker->getAvailableVoices();
        ASSERT_TRUE(driver->RunUntilRealtime([&] { return fetching.IsCompleted(); }, std::chrono::seconds(30)));
        ASSERT_FALSE(Speaker::allVoices.empty());
    }

    void TearDown() override
    {
        Speaker::clientConfigSource = nullptr;
        PopupSettingsFixture::TearDown();
        services.reset();
    }

    // The popup of `page` opened on a French text, on the given tab.
    PopupSettingsManager* OpenOn(ScreenResultatManager* page, const char* tab = "LanguageTab")
    {
        if (page == landscape) {
            ShowNewText("Le chat dort sur le tapis.");
            portrait->SwitchFromAngle();
            driver->Step(2);
        }
        OpenPopup("Le chat dort sur le tapis.", page == landscape ? landscape : nullptr);
        Tap(std::string(page->gameObject()->name()) + "/PopupSettings/Panel/Tabs/" + tab);
        driver->Step();
        return Popup(page);
    }

    std::vector<std::string> Rows(Engine::UI::Dropdown* dropdown) const
    {
        std::vector<std::string> rows;
        for (const auto& option : dropdown->options())
            rows.push_back(option.text);
        return rows;
    }

    // The names of the voices the list offers, in its order.
    std::vector<std::string> VoiceNames(PopupSettingsManager* popup) const
    {
        std::vector<std::string> names;
        for (const auto& row : popup->voiceOptions)
            names.push_back(Speaker::allVoices[size_t(row.id)].Name);
        return names;
    }

    static int VoiceIndex(const std::string& name)
    {
        for (size_t i = 0; i < Speaker::allVoices.size(); ++i) {
            if (Speaker::allVoices[i].Name == name)
                return int(i);
        }
        return -1;
    }

    static int StoredVoice(const std::string& key)
    {
        return Corvane::Scripts::Tools::Storage::AppStorageManager::instance->GetJsonAppDataValueFromKey("speechVoiceID", key).get<int>();
    }

    // As after a reading that has played for a while.
    static void SpeechPlayedFor(double seconds)
    {
        auto& player = static_cast<Platform::MemoryAudioPlayer&>(Platform::PlatformServices::Audio());
        player.SetClip({ std::make_shared<const std::string>("mp3"), 10, 22050, 1 });
        player.SetTime(seconds);
    }

    std::vector<QuilboServices::AmazonRequest> SpeechRequests() const
    {
        std::vector<QuilboServices::AmazonRequest> speech;
        for (auto& request : services->AmazonRequests()) {
            if (request.path == "/v1/speech")
                speech.push_back(request);
        }
        return speech;
    }

    bool Shown(const Engine::WeakPtr<Engine::GameObject>& object) const { return object && object->activeSelf(); }

    Platform::TemporaryFolders serviceFolders { "quilbo-popup-voices" };
    QuilboServices::ServiceOptions options;
    std::unique_ptr<QuilboServices::ServiceServer> services;
    Speaker* speaker = nullptr;
};

}

TEST_F(PopupLanguageSettingsTest, TheTargetListHasItsFourHeadRowsThenTheTranslatableLanguagesByTheirShownNames)
{
    auto* popup = OpenOn(portrait);
    const auto rows = Rows(popup->targetLanguageDropDown.get());
    ASSERT_GT(rows.size(), 60u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4), (std::vector<std::string> { "Automatique", "Français", "Anglais", "-----" }));
    // Ordered by the French names, the missing-font bullet aside.
    std::vector<std::string> shown;
    for (size_t i = 4; i < popup->translationOptions.size(); ++i) {
        const std::string& text = popup->translationOptions[i].LabelDisplayTextTranslated;
        shown.push_back(text.rfind(PopupSettingsManager::kMissingFontPrefix, 0) == 0 ? text.substr(std::string(PopupSettingsManager::kMissingFontPrefix).size()) : text);
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Allemand"), shown.end());
    // Recognised but never translated: not offered.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Biélorusse"), shown.end());
    EXPECT_EQ(popup->FindIndexInTranslationOption("no such language"), -1);
}

TEST_F(PopupLanguageSettingsTest, TheStoredTargetIsShownAndTheNoSpeechNoticeFollowsItsLanguage)
{
    struct Case {
        const char* stored;
        std::string caption;
        bool noSpeech;
    };
    // "fr" and "en" select the head rows; "auto" speaks as the UI language (French) does.
    for (const Case& c : { Case { "fr", "Français", false }, Case { "en", "Anglais", false }, Case { "auto", "Automatique", false },
             Case { "fi", "Finnois", true }, Case { "de", "Allemand", false } }) {
        store->EditAppData("targetLanguageCode", std::string(c.stored));
        auto* popup = OpenOn(portrait);
        auto* list = popup->targetLanguageDropDown.get();
        EXPECT_EQ(list->options()[size_t(list->value())].text, c.caption) << c.stored;
        EXPECT_EQ(Shown(popup->isAudioEnabledGo), c.noSpeech) << c.stored;
        EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCode"), c.stored);
        popup->ClosePopup();
        driver->Step();
    }
}

TEST_F(PopupLanguageSettingsTest, AChoiceByTheReaderSwitchesAutomaticTranslationOnARefreshDoesNot)
{
    auto* popup = OpenOn(portrait);
    EXPECT_FALSE(SettingsAccess::TryGetBool("autoTranslate"));
    popup->RefreshParams(PopupSettingsManager::ConfusionCells::Keep);
    EXPECT_FALSE(SettingsAccess::TryGetBool("autoTranslate"));

    // The head row "en" is saved with the complete name of the row it stands for.
    popup->targetLanguageDropDown->SetValue(2);
    EXPECT_TRUE(SettingsAccess::TryGetBool("autoTranslate"));
    EXPECT_TRUE(popup->autoTranslateSwitch->IsToggled());
    EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCode"), "en");
    EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCompleteName"), "English (GB)");

    const int german = popup->FindIndexInTranslationOption("German");
    popup->targetLanguageDropDown->SetValue(german);
    EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCode"), "de");
    EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCompleteName"), "German");
    driver->Step(2);
    EXPECT_EQ(popup->targetLanguageDropDown->value(), german);
}

TEST_F(PopupLanguageSettingsTest, TheSeparatorAndIndexesOutOfRangeChangeNothing)
{
    store->EditAppData("targetLanguageCode", std::string("de"));
    auto* popup = OpenOn(portrait);
    const int german = popup->targetLanguageDropDown->value();
    popup->targetLanguageDropDown->SetValue(3);
    EXPECT_EQ(popup->targetLanguageDropDown->value(), german);
    EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCode"), "de");
    EXPECT_FALSE(SettingsAccess::TryGetBool("autoTranslate"));

    const std::string voices = SettingsAccess::TryGetString("speechVoiceID");
    const std::string source = SettingsAccess::TryGetString("sourceLanguageCode");
    for (int index : { -1, 9999 }) {
        popup->OnTargetLanguageChange(index);
        popup->OnSourceLanguageChange(index);
        popup->OnVoiceChange(index);
    }
    popup->OnSourceLanguageChange(3);
    EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCode"), "de");
    EXPECT_EQ(SettingsAccess::TryGetString("speechVoiceID"), voices);
    EXPECT_EQ(SettingsAccess::TryGetString("sourceLanguageCode"), source);
}

TEST_F(PopupLanguageSettingsTest, ALanguageWhoseFontsAreMissingIsMarkedAndOffersThem)
{
    auto* popup = OpenOn(portrait);
    const int arabic = popup->FindIndexInTranslationOption("Arabic");
    ASSERT_GE(arabic, 0);
    EXPECT_EQ(popup->translationOptions[size_t(arabic)].LabelDisplayTextTranslated, std::string(PopupSettingsManager::kMissingFontPrefix) + "Arabe");
    EXPECT_EQ(popup->translationOptions[size_t(popup->FindIndexInTranslationOption("German"))].LabelDisplayTextTranslated, "Allemand");

    popup->targetLanguageDropDown->SetValue(arabic);
    EXPECT_TRUE(Shown(popup->fontToDownloadContainer));
    EXPECT_FALSE(Shown(popup->fontToDownloadWarning));
    EXPECT_EQ(popup->fontDownloadButtonText->text(), "Télécharger et installer la police Arabe");
    // The button hands the language to the missing-font popup through the store.
    Tap("Screen_Resultat/PopupSettings/Panel/LanguageScroll/Content/Notices/FontToDownloadContainer");
    EXPECT_EQ(SettingsAccess::TryGetString("languageFontToDownload"), "ar");

    popup->targetLanguageDropDown->SetValue(popup->FindIndexInTranslationOption("German"));
    EXPECT_FALSE(Shown(popup->fontToDownloadContainer));
    EXPECT_TRUE(Shown(popup->fontToDownloadWarning));

    // Once every file of the script is on the device the bullet goes.
    const auto& files = QuilboLanguage::GetLanguageStorageFromIsoProperty("ar").alphabetLanguage.FontPathToDownload;
    const Corvane::Scripts::Tools::Service::FontDownloader fonts(Platform::PlatformServices::Folders().DataFolder());
    std::filesystem::create_directories(fonts.DeviceFolder());
    for (const auto& file : files)
        std::ofstream(fonts.DeviceFolder() / file) << "bundle";
    EXPECT_EQ(popup->GetPrefixForLanguageLabel("ar"), "");
    popup->RefreshParams(PopupSettingsManager::ConfusionCells::Keep);
    EXPECT_EQ(popup->translationOptions[size_t(arabic)].LabelDisplayTextTranslated, "Arabe");
}

TEST_F(PopupLanguageSettingsTest, TheTargetListIsOfferedOnlyForADetectedLanguageThatCanBeTranslated)
{
    struct Case {
        const char* source;
        bool offered;
        std::string label;
    };
    // "N/A" has a row of its own, which is not for translation.
    for (const Case& c : { Case { "auto", false, "Langue détectée : Introuvable" }, Case { "N/A", false, "Langue détectée : N/A" },
             Case { "", true, "Langue détectée : non reconnue" }, Case { "fr", true, "Langue détectée : Français" },
             Case { "be", false, "Langue détectée : Biélorusse" }, Case { "xx", false, "Langue détectée : Introuvable" } }) {
        auto* popup = OpenOn(portrait);
        store->EditAppData("sourceLanguageCode", std::string(c.source));
        driver->Step();
        EXPECT_EQ(popup->targetLanguageDropDown->interactable(), c.offered) << c.source;
        EXPECT_EQ(Shown(popup->translationNotAllowedGo), !c.offered) << c.source;
        EXPECT_FLOAT_EQ(popup->translationDropdownTextColor->color().a, c.offered ? 1 : 0.3f) << c.source;
        EXPECT_FLOAT_EQ(popup->translationDropdownArrowColor->color().a, c.offered ? 1 : 0.3f) << c.source;
        EXPECT_EQ(popup->languageDetectedLabel->text(), c.label) << c.source;
        popup->ClosePopup();
        driver->Step();
    }
}

TEST_F(PopupLanguageSettingsTest, TheVoiceListHoldsTheStandInsVoicesOfTheLanguageReadOnThePage)
{
    struct Case {
        const char* speech;
        std::vector<std::string> voices;
    };
    for (const Case& c : { Case { "en", { "Amy", "Brian", "Joanna", "Matthew" } }, Case { "fr", { "Celine", "Mathieu" } },
             Case { "ja", { "Mizuki", "Takumi" } } }) {
        speaker->setVoiceCode(c.speech);
        auto* popup = OpenOn(portrait, "SpeechTab");
        EXPECT_EQ(VoiceNames(popup), c.voices) << c.speech;
        EXPECT_TRUE(popup->voiceDropDown->interactable());
        EXPECT_EQ(popup->voiceOptions.front().text, c.voices.front() + " (" + Speaker::allVoices[size_t(VoiceIndex(c.voices.front()))].LanguageCode + ")");
        popup->ClosePopup();
        driver->Step();
    }

    // A choice is kept under the language it was made for.
    speaker->setVoiceCode("en");
    auto* popup = OpenOn(portrait, "SpeechTab");
    popup->voiceDropDown->SetValue(1);
    EXPECT_EQ(StoredVoice("en"), VoiceIndex("Brian"));
    EXPECT_EQ(StoredVoice("fr"), -1);
    popup->RefreshParams(PopupSettingsManager::ConfusionCells::Keep);
    EXPECT_EQ(popup->voiceDropDown->value(), 1);
    EXPECT_EQ(popup->voiceOptions[1].genderValue, "Male");
}

TEST_F(PopupLanguageSettingsTest, ALanguageWithoutAVoiceShowsThatThereIsNone)
{
    speaker->setVoiceCode("fi");
    auto* popup = OpenOn(portrait, "SpeechTab");
    EXPECT_TRUE(popup->voiceOptions.empty());
    EXPECT_FALSE(popup->voiceDropDown->interactable());
    EXPECT_EQ(Popup()->voiceDropDown->gameObject()->FindChild("Label")->GetComponent<Engine::TextElement>()->text(), "Aucune voix disponible");
    // The rest of the tab is read back as usual.
    EXPECT_EQ(popup->voiceSpeedSlider->value(), 2);
}

TEST_F(PopupLanguageSettingsTest, OnTheLandscapePageTheVoiceListIsTheSpeechLanguagesAndItsChoiceIsKeptUnderIt)
{
    // The UI is French, the text read is English.
    speaker->setVoiceCode("en");
    auto* popup = OpenOn(landscape, "SpeechTab");
    EXPECT_EQ(VoiceNames(popup), (std::vector<std::string> { "Amy", "Brian", "Joanna", "Matthew" }));
    popup->voiceDropDown->SetValue(3);
    EXPECT_EQ(StoredVoice("en"), VoiceIndex("Matthew"));
    EXPECT_EQ(StoredVoice("fr"), -1);
}

TEST_F(PopupLanguageSettingsTest, ASpeedTheSliderCannotShowIsShownAndSavedAsTheDefault)
{
    for (auto [stored, shown] : { std::pair { 7, 2 }, std::pair { 0, 2 }, std::pair { 4, 4 }, std::pair { 5, 5 } }) {
        store->EditAppData("voiceSpeed", int32_t(stored));
        auto* popup = OpenOn(portrait, "SpeechTab");
        EXPECT_EQ(popup->voiceSpeedSlider->value(), shown) << stored;
        EXPECT_EQ(SettingsAccess::TryGetInt("voiceSpeed"), shown) << stored;
        popup->ClosePopup();
        driver->Step();
    }
}

TEST_F(PopupLanguageSettingsTest, AChangeAfterTheReadingPlayedAsksForARestartWhichReadsAgainWithTheNewVoiceAndSpeed)
{
    speaker->setVoiceCode("fr");
    auto* popup = OpenOn(portrait, "SpeechTab");
    // Nothing has played: no notice.
    popup->voiceDropDown->SetValue(1);
    EXPECT_FALSE(Shown(popup->relaunchAudioInfo));

    SpeechPlayedFor(2);
    popup->voiceDropDown->SetValue(1); // the voice already stored
    popup->OnVoiceChange(1);
    EXPECT_FALSE(Shown(popup->relaunchAudioInfo));
    EXPECT_FALSE(SettingsAccess::TryGetBool("expectAudioRelaunch"));
    popup->voiceSpeedSlider->SetValue(4);
    EXPECT_TRUE(Shown(popup->relaunchAudioInfo));
    EXPECT_TRUE(SettingsAccess::TryGetBool("expectAudioRelaunch"));
    EXPECT_EQ(SettingsAccess::TryGetInt("voiceSpeed"), 4);

    // Shown again at the next opening while the flag stays.
    popup->ClosePopup();
    driver->Step();
    EXPECT_FALSE(popup->audioRefreshOffsetIsSet);
    popup = OpenOn(portrait, "SpeechTab");
    EXPECT_TRUE(Shown(popup->relaunchAudioInfo));

    const size_t before = SpeechRequests().size();
    portrait->speechManager->speechGenerated = true;
    Tap("Screen_Resultat/PopupSettings/Panel/SpeechScroll/Content/RelaunchAudioInfo/ReloadButton");
    EXPECT_FALSE(Shown(popup->relaunchAudioInfo));
    EXPECT_FALSE(SettingsAccess::TryGetBool("expectAudioRelaunch"));
    ASSERT_TRUE(driver->RunUntilRealtime([&] { return SpeechRequests().size() >= before + 2; }, std::chrono::seconds(60)));
    for (size_t i = before; i < SpeechRequests().size(); ++i) {
        EXPECT_NE(SpeechRequests()[i].body.find("\"VoiceId\":\"Mathieu\""), std::string::npos) << SpeechRequests()[i].body;
        EXPECT_NE(SpeechRequests()[i].body.find("rate='fast'"), std::string::npos) << SpeechRequests()[i].body;
    }
}

TEST_F(PopupLanguageSettingsTest, TheRestartNoticeGoesWhenTheReadingIsBackAtItsStart)
{
    auto* popup = OpenOn(portrait, "SpeechTab");
    SpeechPlayedFor(2);
    popup->voiceSpeedSlider->SetValue(5);
    ASSERT_TRUE(Shown(popup->relaunchAudioInfo));
    SpeechPlayedFor(0);
    driver->Step();
    EXPECT_FALSE(Shown(popup->relaunchAudioInfo));
    EXPECT_TRUE(SettingsAccess::TryGetBool("expectAudioRelaunch"));
}

TEST_F(PopupLanguageSettingsTest, TheRestartOnTheLandscapePageReadsThereAgain)
{
    speaker->setVoiceCode("fr");
    auto* popup = OpenOn(landscape, "SpeechTab");
    SpeechPlayedFor(2);
    popup->voiceSpeedSlider->SetValue(1);
    ASSERT_TRUE(Shown(popup->relaunchAudioInfo));
    landscape->speechManager->speechGenerated = true;
    portrait->speechManager->speechGenerated = true;
    Tap("Screen_Resultat_Landscape/PopupSettings/Panel/SpeechScroll/Content/RelaunchAudioInfo/ReloadButton");
    EXPECT_FALSE(landscape->speechManager->speechGenerated);
    EXPECT_TRUE(portrait->speechManager->speechGenerated);
    ASSERT_TRUE(driver->RunUntilRealtime([&] { return !SpeechRequests().empty(); }, std::chrono::seconds(60)));
    EXPECT_NE(SpeechRequests().back().body.find("rate='x-slow'"), std::string::npos);
}

TEST_F(PopupLanguageSettingsTest, TheSwitchesSaveTheStateTheyTake)
{
    auto* popup = OpenOn(portrait, "SpeechTab");
    Tap("Screen_Resultat/PopupSettings/Panel/SpeechScroll/Content/AutoSpeakSwitch/Switch");
    EXPECT_TRUE(SettingsAccess::TryGetBool("autoSpeak"));
    EXPECT_TRUE(popup->autoSpeakSwitch->IsToggled());
    Tap("Screen_Resultat/PopupSettings/Panel/Tabs/LanguageTab");
    Tap("Screen_Resultat/PopupSettings/Panel/LanguageScroll/Content/AutoTranslateSwitch/Switch");
    Tap("Screen_Resultat/PopupSettings/Panel/LanguageScroll/Content/AutoTranslateSwitch/Switch");
    EXPECT_FALSE(SettingsAccess::TryGetBool("autoTranslate"));
    EXPECT_FALSE(popup->autoTranslateSwitch->IsToggled());

    // The gallery switch asks for access when it is turned on without it.
    gallery->access = Platform::AccessStatus::NotDetermined;
    Corvane::Scripts::Tools::Service::UserPermission::GetGalleryPermission();
    gallery->access = Platform::AccessStatus::Authorised;
    Tap("Screen_Resultat/PopupSettings/Panel/Tabs/DisplayTab");
    // Below the fold of the display tab: clicked as a tap would.
    auto click = [&](const char* row) { ButtonAt(std::string("Screen_Resultat/PopupSettings/Panel/Scroll/Content/") + row + "/Switch")->onClick.Invoke(); };
    const int before = gallery->accessRequests;
    click("SaveImageSwitch");
    EXPECT_TRUE(SettingsAccess::TryGetBool("saveImageToGallery"));
    EXPECT_EQ(gallery->accessRequests, before + 1);
    click("SaveImageSwitch");
    EXPECT_FALSE(SettingsAccess::TryGetBool("saveImageToGallery"));
    EXPECT_EQ(gallery->accessRequests, before + 1);
    click("ExportBackgroundSwitch");
    EXPECT_TRUE(SettingsAccess::TryGetBool("customBackgroundForExportEnabled"));
    EXPECT_TRUE(popup->exportBackgroundToggle->IsToggled());
    // Opening again shows what is stored.
    popup->ClosePopup();
    driver->Step();
    popup = OpenOn(portrait, "DisplayTab");
    EXPECT_TRUE(popup->exportBackgroundToggle->IsToggled());
    EXPECT_FALSE(popup->saveImageToggle->IsToggled());
    EXPECT_TRUE(popup->autoSpeakSwitch->IsToggled());
}

TEST_F(PopupLanguageSettingsTest, TheChoicesAreReadBackByAStoreThatStartsAgain)
{
    speaker->setVoiceCode("en");
    auto* popup = OpenOn(portrait, "SpeechTab");
    popup->voiceSpeedSlider->SetValue(4);
    popup->voiceDropDown->SetValue(1);
    Tap("Screen_Resultat/PopupSettings/Panel/SpeechScroll/Content/AutoSpeakSwitch/Switch");
    Tap("Screen_Resultat/PopupSettings/Panel/Tabs/LanguageTab");
    popup->targetLanguageDropDown->SetValue(popup->FindIndexInTranslationOption("German"));

    auto* restarted = Engine::GameObject::Create("Restarted")->AddComponent<Corvane::Scripts::Tools::Storage::AppStorageManager>();
    restarted->bm = store->bm;
    restarted->Init();
    EXPECT_EQ(restarted->GetStringAppDataValueFromKey("targetLanguageCode"), "de");
    EXPECT_EQ(restarted->GetStringAppDataValueFromKey("targetLanguageCompleteName"), "German");
    EXPECT_TRUE(restarted->GetBoolAppDataValueFromKey("autoTranslate"));
    EXPECT_TRUE(restarted->GetBoolAppDataValueFromKey("autoSpeak"));
    EXPECT_EQ(restarted->GetIntAppDataValueFromKey("voiceSpeed"), 4);
    // The voice indexes a list the service may reorder: it lasts as long as the app.
    EXPECT_EQ(restarted->GetJsonAppDataValueFromKey("speechVoiceID", "en").get<int>(), -1);
}
