/*
 * Checks that labels on the app's real pages follow the UI language in text and font, using the
 * project's own Resources folder. SetUp builds fonts, pages, store and manager but leaves
 * InitTranslation to the case, so that a case can add its labels first: that call registers the
 * labels present and localises them. Later switches go through this registry. One case draws the
 * page without a window and compares pixels, and the last one runs the wait for the font popup
 * frame by frame.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Render/RenderSurface.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scene/PagesLayout.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace Corvane::Scripts::Tools;
using Storage::AppStorageManager;
using Translation::LanguageManager;
using Translation::UILocalizeText;

namespace {

// Used as the lookup key, so it has to match the resource letter by letter, tags included. $LANG$
// is still in the translated text, because LanguageManager does not fill it in.
const std::string kDownloadKey = "<b>Download and install the $LANG$ font</b>";
const std::string U3000 = "\xE3\x80\x80";

// The app's objects in their order: font loader, the pages, the start-up object with store and language manager.
struct LocalizedLabelTest : testing::Test {
    Tests::FrameDriver driver;
    Tests::LogCapture log;
    Editor::FontLoader* fonts = nullptr;
    AppStorageManager* store = nullptr;
    LanguageManager* manager = nullptr;
    Engine::GameObject* canvas = nullptr;
    // Registry sizes are checked as this number plus the labels a case adds, so new labels in the
    // layout do not break the cases.
    size_t layoutLabels = 0;

    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        auto folders = std::make_unique<Platform::TemporaryFolders>();
        // The real translations and fonts are used here, so a changed wording in the resources
        // changes the texts expected below.
        folders->SetResourcesFolder(std::filesystem::path(QUILBO_SOURCE_DIR) / "Resources");
        Platform::PlatformServices::SetFolders(std::move(folders));
        // The registry is shared by the whole process, so what an earlier case left in it is
        // dropped before new canvases are built.
        Engine::UI::CanvasUpdateRegistry::Reset();
        Engine::Screen::SetSize(540, 960);
        Language::QuilboLanguage::InitLanguagesFromStorage();

        fonts = Engine::GameObject::Create("Fonts")->AddComponent<Editor::FontLoader>();
        canvas = Scene::BuildPagesLayout();
        // The pages' own labels, so that counts below are of the labels a case adds.
        layoutLabels = canvas->GetComponentsInChildren<UILocalizeText>(Engine::GameObject::Inactive::Include).size();
        // InitTranslation is not called here: labels added after it would not be registered.
        auto* init = Engine::GameObject::Create("AppInit");
        store = init->AddComponent<AppStorageManager>();
        store->bm = Storage::BuildModeEnum::Testing;
        store->Init();
        manager = init->AddComponent<LanguageManager>();
    }
    void TearDown() override
    {
        Engine::UI::CanvasUpdateRegistry::Reset();
        Platform::PlatformServices::Reset();
    }

    // A label on a page, written in English in the layout, on its own font until it is localised.
    Engine::TextElement* AddLabel(const std::string& page, const std::string& text, const std::string& name = "Label")
    {
        auto* rect = Engine::UI::RectTransform::Create(name, Engine::UI::RectTransform::Of(canvas->FindChild(page)));
        rect->SetSizeDelta({ 960, 400 });
        auto* element = rect->gameObject()->AddComponent<Engine::TextElement>();
        // Not the QuickSand font that a localised label gets in French or English, so a font check
        // proves that the label was really changed.
        element->SetFont("Andika\\Andika");
        element->SetFontSize(56);
        // Dark enough for InkCount: the lowest channel is 2, far below its limit of 128.
        element->SetColor(Engine::Color::FromBytes(0x02, 0x11, 0x40));
        element->SetText(text);
        rect->gameObject()->AddComponent<UILocalizeText>();
        return element;
    }

    // Draws the canvases on white at screen size. The forced update comes first, so that changed
    // texts and fonts are in the picture and not those of the last update.
    std::shared_ptr<Engine::Texture2D> Draw()
    {
        Engine::UI::Canvas::ForceUpdateCanvases();
        Engine::RenderSurface surface(Engine::Screen::width(), Engine::Screen::height());
        Engine::UI::UIRenderer::DrawCanvases(surface, Engine::Color::white());
        return surface.ToTexture();
    }
};

// Pixels clearly darker than the white page: the label's ink.
int InkCount(const Engine::Texture2D& picture)
{
    int count = 0;
    // The lowest channel decides, and the comparison adds 0 or 1. White gives 255 and is left out,
    // while the label's colour gives 2 and counts.
    for (auto& p : picture.GetPixels32())
        count += std::min({ p.r, p.g, p.b }) < 128;
    return count;
}

}

TEST_F(LocalizedLabelTest, ARegisteredLabelFollowsTheUILanguageWithItsFont)
{
    auto* label = AddLabel("Popup_Missing_Font", kDownloadKey);
    manager->InitTranslation(); // "language" is French by default
    auto* localize = label->gameObject()->GetComponent<UILocalizeText>();
    // ASSERT, because the checks after it mean nothing if the label was not registered.
    ASSERT_EQ(manager->textToTranslate.size(), layoutLabels + 1u);
    // The key is the text the label had in the layout. It is kept apart from the shown text, which
    // changes with each switch.
    EXPECT_EQ(localize->TranslationKey, kDownloadKey);
    EXPECT_EQ(localize->defaultFont, "\\QuickSand");
    EXPECT_EQ(label->text(), "<b>Télécharger et installer la police $LANG$</b>");
    EXPECT_EQ(label->font(), fonts->defaultFontAsset);

    manager->SwitchTranslationTo("English");
    EXPECT_EQ(label->text(), kDownloadKey);
    EXPECT_EQ(label->font(), fonts->defaultFontAsset);

    manager->SwitchTranslationTo("Japanese");
    // $LANG$ stands at another place in the sentence here, so code that fills it in must search
    // for it and not rely on a position.
    EXPECT_EQ(label->text(), "<b>$LANG$のフォントをダウンロードしてインストール</b>");
    // Japanese uses the loader's UI font, while French and English use its default font.
    EXPECT_EQ(label->font(), fonts->uiFontAsset);
    EXPECT_EQ(localize->language, "Japanese");

    // Going from Japanese back to French works only because the lookup uses the kept key and not
    // the text on show.
    manager->SwitchTranslationTo("French");
    EXPECT_EQ(label->text(), "<b>Télécharger et installer la police $LANG$</b>");
    EXPECT_EQ(label->font(), fonts->defaultFontAsset);
    EXPECT_EQ(localize->TranslatedText, label->text());
}

TEST_F(LocalizedLabelTest, AKeyWithoutTranslationShowsTheKey)
{
    auto* label = AddLabel("Screen_App_Menu", "Not translated yet");
    manager->InitTranslation();
    EXPECT_EQ(label->text(), "Not translated yet");
    manager->SwitchTranslationTo("Japanese");
    // The key stands in for the missing translation, and its blanks become ideographic spaces as
    // they would in a translated text.
    EXPECT_EQ(label->text(), "Not" + U3000 + "translated" + U3000 + "yet");
    // The key stays the English text: back in English the blanks are blanks again.
    manager->SwitchTranslationTo("English");
    EXPECT_EQ(label->text(), "Not translated yet");
}

TEST_F(LocalizedLabelTest, LabelsThatKeepTheirLanguageOrTheirText)
{
    // A language cell: shown in its own language, never translated, on that language's font.
    auto* cell = AddLabel("Screen_Language", "日本語", "Cell");
    auto* cellLocalize = cell->gameObject()->GetComponent<UILocalizeText>();
    // Keeps the label's own language when the UI language changes. The flags are set before
    // InitTranslation, since that call already localises the label.
    cellLocalize->canChangeLanguage = false;
    cellLocalize->enableTranslation = false;
    cellLocalize->language = "Japanese";
    auto* plain = AddLabel("Screen_Language", kDownloadKey, "Plain");
    // Only the translation is off: the text stays the English key, but the font still follows the
    // UI language.
    plain->gameObject()->GetComponent<UILocalizeText>()->enableTranslation = false;
    manager->InitTranslation();
    EXPECT_EQ(cell->text(), "日本語");
    // The UI is in French, so this font can only come from the cell's own language.
    EXPECT_EQ(cell->font(), fonts->uiFontAsset);
    EXPECT_EQ(cellLocalize->language, "Japanese");
    EXPECT_EQ(plain->text(), kDownloadKey);
    EXPECT_EQ(plain->font(), fonts->defaultFontAsset);
}

TEST_F(LocalizedLabelTest, TheRegistryHoldsTheLabelsOfInactivePagesAndDropsDestroyedOnes)
{
    auto* first = AddLabel("Screen_Debug", kDownloadKey, "First");
    auto* second = AddLabel("Screen_Contact_Us", kDownloadKey, "Second");
    manager->InitTranslation();
    EXPECT_EQ(manager->textToTranslate.size(), layoutLabels + 2u);
    // The page is not shown, yet its label is translated, so registration and update do not depend
    // on the page being active.
    EXPECT_FALSE(first->gameObject()->activeInHierarchy());
    EXPECT_EQ(first->text(), "<b>Télécharger et installer la police $LANG$</b>");

    // No frame is stepped before the switch below, which must already cope with the destroyed
    // label.
    Engine::GameObject::Destroy(second->gameObject());
    // Labels made after start-up are not registered: they translate themselves.
    auto* late = AddLabel("Screen_Debug", kDownloadKey, "Late");
    manager->SwitchTranslationTo("English");
    // Down from two added labels to one: "Second" was dropped and "Late" was not taken in.
    EXPECT_EQ(manager->textToTranslate.size(), layoutLabels + 1u);
    EXPECT_EQ(first->text(), kDownloadKey);
    EXPECT_EQ(late->text(), kDownloadKey);
    // The label's own update looks up its key. In English the translation equals the key, so the
    // text stays the same.
    late->gameObject()->GetComponent<UILocalizeText>()->UpdateTextMesh();
    EXPECT_EQ(late->text(), kDownloadKey);
    manager->SwitchTranslationTo("French");
    // The switch updates the registered labels only, so this one still shows English under a
    // French UI.
    EXPECT_EQ(late->text(), kDownloadKey);
}

TEST_F(LocalizedLabelTest, GetTextPutsAGivenTextElementOnTheUIFont)
{
    auto* label = AddLabel("Screen_App_Menu", "");
    manager->InitTranslation();
    // Set after InitTranslation, so only the GetText call below can put the label back on the
    // default font.
    label->SetFont("NotoSans\\NotoSansArabic-Regular");
    EXPECT_EQ(LanguageManager::GetText(kDownloadKey, label), "<b>Télécharger et installer la police $LANG$</b>");
    EXPECT_EQ(label->font(), fonts->defaultFontAsset);
    // A null element is accepted: the text is returned and no font is set.
    EXPECT_EQ(LanguageManager::GetText("Yes", nullptr), "Yes");
}

TEST_F(LocalizedLabelTest, AHeadlessPictureShowsTheLabelInEachLanguage)
{
    AddLabel("Popup_Missing_Font", kDownloadKey);
    manager->InitTranslation();
    // The pages start inactive, and an inactive page would not be drawn.
    canvas->FindChild("Popup_Missing_Font")->SetActive(true);
    // With a white background the popup's own colour cannot count as ink.
    canvas->FindChild("Popup_Missing_Font")->GetComponent<Engine::UI::Image>()->SetColor(Engine::Color::white());

    const auto folder = std::filesystem::path(QUILBO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    std::map<std::string, std::vector<Engine::Color32>> pictures;
    for (const std::string language : { "French", "English", "Japanese" }) {
        manager->SwitchTranslationTo(language);
        // Runs a frame between the switch and the picture, so that updates waiting for one are
        // done.
        driver.Step();
        auto picture = Draw();
        // The pictures stay in the build folder for a look by eye, for example
        // localized-label-French.png.
        ASSERT_TRUE(picture->EncodeToPNG((folder / ("localized-label-" + language + ".png")).string()));
        // Guards against an empty picture: 500 is a small part of the 540 x 960 = 518400 pixels,
        // but more than a blank page has.
        EXPECT_GT(InkCount(*picture), 500) << language;
        pictures[language] = picture->GetPixels32();
    }
    EXPECT_NE(pictures["French"], pictures["English"]);
    EXPECT_NE(pictures["English"], pictures["Japanese"]);
    EXPECT_NE(pictures["Japanese"], pictures["French"]);
    manager->SwitchTranslationTo("French");
    driver.Step();
    // Equal to the last pixel: nothing of the Japanese font or layout is left after switching
    // back.
    EXPECT_EQ(Draw()->GetPixels32(), pictures["French"]);
}

TEST_F(LocalizedLabelTest, TheFontPopupWaitSwitchesOnceThePopupIsClosed)
{
    manager->InitTranslation();
    EXPECT_TRUE(LanguageManager::IsFontDownloadedForTranslationLang("Japanese"));
    EXPECT_TRUE(LanguageManager::IsFontDownloadedForTranslationLang("French"));
    EXPECT_FALSE(LanguageManager::IsFontDownloadedForTranslationLang("Arabic"));

    // Takes the short code "ar" and saves it as the font to download, while the font check above
    // and the wait below take the full name.
    manager->ToggleFontDownloadPopup("ar");
    auto* popup = canvas->FindChild("Popup_Missing_Font");
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "ar");
    // The router's names do not change when the popup is shown directly.
    EXPECT_EQ(canvas->GetComponent<Router::PageRouter>()->activePageName, "");

    // The returned handle is dropped on purpose: the manager runs the coroutine as the driver
    // steps the frames.
    static_cast<void>(manager->StartCoroutine(manager->WaitForFontPopupAndSwitchTranslation("Japanese")));
    // Three frames with the popup open, to show that the wait does not end by itself after some
    // time.
    driver.Step(3);
    EXPECT_EQ(manager->currentLanguage, "French");
    popup->SetActive(false);
    // One frame is enough for the coroutine to see the closed popup and switch.
    driver.Step();
    EXPECT_EQ(manager->currentLanguage, "Japanese");

    // A language whose fonts are not on the device falls back to English.
    manager->ToggleFontDownloadPopup("ar");
    static_cast<void>(manager->StartCoroutine(manager->WaitForFontPopupAndSwitchTranslation("Arabic")));
    popup->SetActive(false);
    driver.Step();
    // Japanese was current before, so English is a real change and not the old language left in
    // place.
    EXPECT_EQ(manager->currentLanguage, "English");
}
