#pragma once
// The rich text element: a graphic that lays its text out in its rectangle (TextLayout over Pango) and draws it.
//
// Setters only mark the element dirty; the canvas update rebuilds a dirty element after the layout pass (so its
// text info is current from the next frame), and ForceMeshUpdate() rebuilds at once. Queries (textInfo(), links,
// sizes) describe the last rebuild. The graphic's colour is the text's colour; tags may colour parts of it.
//
//     auto* text = object->AddComponent<Engine::TextElement>();
//     text->SetFont("Andika\\Andika");
//     text->SetText("<link=\"TTC-0\">Bonjour</link>");
//     text->ForceMeshUpdate();
//     int link = text->FindIntersectingLink(touchPosition);   // -1 when the touch is on no link
//
// Vertex colours: VertexColors() gives four per character of the last rebuild; after editing them,
// UpdateVertexData() redraws them without a new layout. The next rebuild paints the text's colours again.

#include "Engine/Text/TextLayout.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ICanvasElement.h"
#include "Engine/UI/ILayoutElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class FontRegistry;

class TextElement : public UI::Graphic, public UI::ILayoutElement, public UI::ICanvasElement {
public:
    TextElement();
    ~TextElement() override;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    bool richText() const { return m_style.markup == TextMarkup::Rich; }
    void SetRichText(TextMarkup markup);
    // Registry names ("Folder\Asset"); the default font serves when the font is not known.
    const std::string& font() const { return m_style.fontName; }
    void SetFont(std::string name);
    const std::string& defaultFont() const { return m_style.defaultFontName; }
    void SetDefaultFont(std::string name);
    float fontSize() const { return m_style.fontSize; }
    void SetFontSize(float size);
    // In hundredths of an em of the current size.
    float characterSpacing() const { return m_style.characterSpacing; }
    void SetCharacterSpacing(float spacing);
    float wordSpacing() const { return m_style.wordSpacing; }
    void SetWordSpacing(float spacing);
    float lineSpacing() const { return m_style.lineSpacing; }
    void SetLineSpacing(float spacing);
    const TextMargins& margin() const { return m_style.margins; }
    void SetMargin(const TextMargins& margins);
    HorizontalAlignment horizontalAlignment() const { return m_style.horizontalAlignment; }
    void SetHorizontalAlignment(HorizontalAlignment alignment);
    VerticalAlignment verticalAlignment() const { return m_style.verticalAlignment; }
    void SetVerticalAlignment(VerticalAlignment alignment);
    TextWrapping wrapping() const { return m_style.wrapping; }
    void SetWrapping(TextWrapping wrapping);
    bool isRightToLeftText() const { return m_style.direction == TextDirection::RightToLeft; }
    void SetDirection(TextDirection direction);
    // The registry fonts come from; FontRegistry::Default() unless set. It must outlive the element.
    FontRegistry& fontRegistry() const { return *m_registry; }
    void SetFontRegistry(FontRegistry& registry);

    // Lays the text out now (reusing the layout when only annotations or colours changed).
    void ForceMeshUpdate();
    bool havePropertiesChanged() const;

    const TextInfo& textInfo() const;
    // The layout behind the element (read-only: its revision and layout count tell what a rebuild did).
    const TextLayout& textLayout() const;
    // The link under a screen point, as an index into textInfo().linkInfo, or -1.
    int FindIntersectingLink(Vector2 screenPoint) const;
    // The screen point at the centre of the link `id`'s characters on the line of its first one (a link broken
    // over two lines is pressed on its first part), as laid out last; nothing when no link bears the id.
    std::optional<Vector2> LinkCentre(std::string_view id) const;
    // Size the text needs in the given width, margins included.
    Vector2 GetPreferredValues(float width) const;
    // Size of the laid-out lines.
    Vector2 GetRenderedValues() const;

    std::span<CharacterColors> VertexColors();
    void UpdateVertexData();

    // Layout element: the unwrapped width and the height at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    void Rebuild(UI::CanvasUpdate stage) override;

protected:
    void OnPaint(Painter& painter) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void MarkChanged();
    // Hands the current text, style, colour and rectangle to the layout (which notes any change).
    void Sync() const;

    FontRegistry* m_registry;
    std::string m_text;
    TextStyle m_style;
    mutable std::unique_ptr<TextLayout> m_layout;
};

}
