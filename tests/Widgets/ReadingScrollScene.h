#pragma once
// A result-page scroll view for tests: a masked view 800 x 1000 at the screen's centre (1080 x 1920, one layout
// unit a pixel) holding a MultiScrollRect, layers hung from the view's top, and a text element as content 0 sized
// to its text. Words are links "TTC-n", as the result page marks them.

#include "UI/UIInputScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Scripts/UI/MultiScrollRect.h"
#include "Text/TextFonts.h"

#include <string>
#include <vector>

namespace Tests {

class ReadingScrollScene {
public:
    explicit ReadingScrollScene(int width = 1080, int height = 1920, Engine::Vector2 viewSize = { 800, 1000 })
        : scene(width, height)
    {
        view = scene.Add("Scroll View", { 0, 0 }, viewSize);
        view->gameObject()->AddComponent<Engine::UI::Image>();
        view->gameObject()->AddComponent<Engine::UI::RectMask2D>();
        scroll = view->gameObject()->AddComponent<Corvane::Scripts::UI::MultiScrollRect>();
    }

    // A layer hung from the view's top at its own x.
    Engine::UI::RectTransform* AddLayer(const char* name, Engine::Vector2 size, float x = 0)
    {
        auto* layer = Engine::UI::RectTransform::Create(name, view);
        layer->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        layer->SetPivot({ 0.5f, 1 });
        layer->SetSizeDelta(size);
        layer->SetAnchoredPosition({ x, 0 });
        return layer;
    }

    // A text layer as wide as the view whose height follows its text.
    Engine::TextElement* AddText(const std::string& source, float fontSize)
    {
        auto* rect = AddLayer("Text", { view->rect().width, 0 });
        auto* element = rect->gameObject()->AddComponent<Engine::TextElement>();
        element->SetFontRegistry(TextFonts::Registry());
        element->SetFont(TextFonts::Andika);
        element->SetDefaultFont(TextFonts::Quicksand);
        element->SetFontSize(fontSize);
        element->SetColor(Engine::Color::black());
        element->SetText(source);
        auto* fitter = rect->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>();
        fitter->SetVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
        return element;
    }

    // `count` words, each its link "TTC-n", separated by spaces (or by `separator` every `perLine` words).
    static std::string Words(int count, int perLine = 0, const char* separator = "\n")
    {
        static const std::vector<std::string> vocabulary { "le", "chat", "regarde", "la", "mer", "depuis", "une", "fenetre",
            "ouverte", "et", "compte", "les", "bateaux", "qui", "passent", "lentement", "au", "loin" };
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += perLine > 0 && i % perLine == 0 ? separator : " ";
            const std::string& word = vocabulary[(size_t(i) * 2654435761u >> 13) % vocabulary.size()];
            text += "<link=\"TTC-" + std::to_string(i) + "\">" + word + "</link>";
        }
        return text;
    }

    // Screen rows (y up) of the view's top and bottom edges.
    float ViewTop() const { return view->TransformPoint({ 0, view->rect().yMax() }).y; }
    float ViewBottom() const { return view->TransformPoint({ 0, view->rect().yMin() }).y; }

    // The line of word n (its link's last character), or -1.
    static int LineOfWord(const Engine::TextElement& text, int n)
    {
        const Engine::TextInfo& info = text.textInfo();
        const std::string id = "TTC-" + std::to_string(n);
        for (const Engine::TextLinkInfo& link : info.linkInfo) {
            if (link.id == id && link.length > 0)
                return info.characterInfo[size_t(link.firstCharacterIndex + link.length - 1)].lineNumber;
        }
        return -1;
    }

    // Whether the whole line of word n shows inside the view.
    bool WordInView(const Engine::TextElement& text, int n) const
    {
        const int line = LineOfWord(text, n);
        if (line < 0)
            return false;
        const Engine::TextLineInfo& info = text.textInfo().lineInfo[size_t(line)];
        const float top = text.rectTransform()->TransformPoint({ 0, info.ascender }).y;
        const float bottom = text.rectTransform()->TransformPoint({ 0, info.descender }).y;
        return top <= ViewTop() + 0.5f && bottom >= ViewBottom() - 0.5f;
    }

    UIInputScene scene;
    Engine::UI::RectTransform* view = nullptr;
    Corvane::Scripts::UI::MultiScrollRect* scroll = nullptr;
};

}
