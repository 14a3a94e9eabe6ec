/*
 * Wires the app's real components together by hand, so that tests can change a setting, show a
 * text and inspect the result. The constructor resets the platform services, starts the store,
 * adds the managers and then the highlighter, text and gradient, and runs one frame. A test edits
 * the store first and calls Show afterwards, which passes the text through the outputter, the word
 * highlighter and the mark drawing. Laid-out characters and vertex colours are then read from the
 * text element.
 */
#pragma once
// A result page's text as the page builds it: the settings store and the app state, a text element with its line
// gradient, and the mark highlighter under it, on a 1080 x 1920 screen (one layout unit per pixel).
//
//     Tests::AdaptedTextScene page;
//     page.SetConfusion("b d");
//     page.Show("Bob dort", { 1 });   // word 1 spoken; page.text->textInfo() is laid out

#include "UI/UITestScene.h"

#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/Text/Utf8.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Scripts/Tools/Rendering/MarkHighlighter.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Rendering/ScreenResultOutPutter.h"
#include "Scripts/Tools/Rendering/WordHighlighter.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Text/TextFonts.h"

#include <string>
#include <vector>

namespace Tests {

class AdaptedTextScene {
public:
    explicit AdaptedTextScene(Engine::Vector2 textSize = { 984, 1700 })
        : scene(1080, 1920)
    {
        // Runs in the layout phase of each frame the driver steps, fades first and canvas updates
        // after. Without it, Step would not perform these two updates from here.
        m_hook = scene.driver.runtime().AddFrameHook(Engine::Runtime::Phase::Layout, [] {
            Engine::UI::Graphic::AdvanceFades();
            Engine::UI::CanvasUpdateRegistry::PerformUpdate();
        });
        Platform::PlatformServices::Reset();
        auto* init = Engine::GameObject::Create("Init");
        store = init->AddComponent<Corvane::Scripts::Tools::Storage::AppStorageManager>();
        // The mode is set before Init, so that Init already runs with it.
        store->bm = Corvane::Scripts::Tools::Storage::BuildModeEnum::Testing;
        store->Init();
        app = init->AddComponent<Corvane::Scripts::Managers::AppManager>();
        rendered = init->AddComponent<Corvane::Scripts::Tools::Rendering::RenderedTextManager>();

        // Created ahead of the text, as the bands have to lie under the letters.
        auto* marksRect = scene.Add("Highlighter", { 0, 0 }, { 10, 10 });
        marks = marksRect->gameObject()->AddComponent<MarkHighlighter>();
        auto* textRect = scene.Add("DetectedText", { 0, 0 }, textSize);
        text = textRect->gameObject()->AddComponent<Engine::TextElement>();
        text->SetFontRegistry(TextFonts::Registry());
        text->SetFont(TextFonts::Andika);
        text->SetDefaultFont(TextFonts::Andika);
        text->SetFontSize(30);
        text->SetCharacterSpacing(50);
        text->SetWordSpacing(50);
        text->SetLineSpacing(50);
        text->SetColor(Engine::Color::black());
        gradient = textRect->gameObject()->AddComponent<Corvane::Scripts::UI::GradientColoring>();
        gradient->textComponent = text;
        marks->textElement = text;
        scene.driver.Step();
    }
    ~AdaptedTextScene()
    {
        // The hook goes first, so no layout callback is registered any more while the services are
        // reset and the scene is taken down.
        m_hook.reset();
        Platform::PlatformServices::Reset();
    }

    // Groups are parted by spaces: "b d" is two groups of one letter, "ou on" two groups of two.
    void SetConfusion(const std::string& groups) { store->EditAppData("confusion", groups); }

    // The refresh of the result page: the words linked and marked, the font prefix, the marks drawn.
    void Show(const std::string& detected, const std::vector<int>& spoken = { -1 }, const std::string& font = TextFonts::Andika)
    {
        vars.detectedText = detected;
        // HighlightReadWord is handed neither the vars nor the text element, so both have to be
        // registered here before it runs.
        Corvane::Scripts::Tools::StringTools::ScreenResultOutputter::ScreenResultOutPutter::SetOutputterForProcessing(&vars, text);
        Corvane::Scripts::Tools::StringTools::WordHighLighting::WordHighlighter::HighlightReadWord(spoken);
        // The prefix goes on after the highlighter has written its tags, and the marks are drawn
        // from the text as it then stands, prefix included.
        text->SetText("<font=\"" + font + "\">" + text->text());
        marks->DrawMarkTags(text->text());
    }

    // The shown characters from first, count of them, as UTF-8.
    std::string Shown(int first, int count) const
    {
        std::u32string out;
        const auto& info = text->textInfo();
        // Stops at the last laid-out character, so a count that is too large gives a shorter
        // string. Indexes count characters, not bytes: "ê" is one.
        for (int i = first; i < first + count && i < info.characterCount; ++i)
            out += info.characterInfo[i].character;
        return Engine::Utf8::Encode(out);
    }

    UITestScene scene;
    // These pointers are borrowed: the components belong to their game objects and are not deleted
    // here.
    Corvane::Scripts::Tools::Storage::AppStorageManager* store = nullptr;
    Corvane::Scripts::Managers::AppManager* app = nullptr;
    Corvane::Scripts::Tools::Rendering::RenderedTextManager* rendered = nullptr;
    // Its address is given to the outputter, so it lives as long as the page and is not a local of
    // Show.
    Corvane::Scripts::Tools::Stores::ScreenVars vars;
    Engine::TextElement* text = nullptr;
    MarkHighlighter* marks = nullptr;
    Corvane::Scripts::UI::GradientColoring* gradient = nullptr;

private:
    Engine::FrameHook m_hook;
};

}
