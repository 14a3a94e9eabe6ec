#pragma once
// Draws the marks of the adapted text as coloured bands behind the letters of a text element: a full-height band
// behind every letter of a word in a reading mark, and a shorter one behind every letter or letter pair that a
// confusion mark names, wherever it stands in the text.
//
// The highlighter is a graphic of its own, placed before the text element (so drawn under it) and kept on the
// element's rectangle. DrawMarkTags takes the element's full rich text, sets the element's text to it without the
// style marks (links stay) and measures the characters of that text:
//
//     highlighter->textElement = element;
//     highlighter->DrawMarkTags(element->text());
//
// Bands are in the element's local space. The pair extension and the bands follow the visual order, so a
// right-to-left text in logical order gets them on the right glyphs. When only the reading mark moved (the
// element's text and layout are unchanged), only the reading bands are built again; changedArea() tells the part
// of the element the last drawing changed, for a repaint of just that part. Main thread only.

#include "Engine/Core/Object.h"
#include "Engine/Render/Rect.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/QuadMesh.h"
#include "Scripts/Tools/Rendering/HighlightedWordTextDecorator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class TextElement;
struct TextCharacterInfo;
}
namespace Corvane::Scripts::Tools::Rendering {
class ConfusionTextDecorator;
}

class MarkHighlighter : public Engine::UI::Graphic {
public:
    using Quad = Engine::UI::QuadMesh::Quad;

    MarkHighlighter();
    ~MarkHighlighter() override;

    static constexpr float HIGHLIGHT_SIDE_MARGIN = 7;

    void DrawMarkTags(const std::string& originalText);
    // Empties the mesh.
    void UndrawQuads();

    // The mesh of the last drawing: the reading bands, then the letter bands (drawn in that order).
    const std::vector<Quad>& wordQuads() const { return m_wordQuads; }
    const std::vector<Quad>& letterQuads() const { return m_letterQuads; }
    // The local rectangles the last drawing changed (none when it changed nothing), and their union.
    const std::vector<Engine::Rect>& changedAreas() const { return m_changedAreas; }
    Engine::Rect changedArea() const;

    // Layout data: the element whose text this highlighter marks (and replaces).
    Engine::WeakPtr<Engine::TextElement> textElement;
    std::unique_ptr<Corvane::Scripts::Tools::Rendering::ConfusionTextDecorator> confusionTextDecorator;
    std::unique_ptr<Corvane::Scripts::Tools::Rendering::HighlightedWordTextDecorator> highlightedWordTextDecorator;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnPaint(Engine::Painter& painter) override;

private:
    enum class Extension { None, Pair };
    void AlignWithText(Engine::TextElement& element);
    void AddQuad(std::vector<Quad>& quads, const Engine::TextElement& element, int character, bool wordQuad, Extension extension, Engine::Color color) const;
    void BuildLetterQuads(const Engine::TextElement& element);
    void DrawAll(Engine::TextElement& element, const std::string& text);
    // Redraws only what a moved reading mark changed; false when more than that changed.
    bool MoveReadingMarks(Engine::TextElement& element, std::string& text);
    // Appends the bands of a reading mark, and returns their bounds.
    Engine::Rect AddWordQuads(const Engine::TextElement& element, const Corvane::Scripts::Tools::Rendering::HighlightedWordTextDecorator::MarkedWord& word);
    void RebuildWordQuads(const Engine::TextElement& element);

    std::vector<Quad> m_wordQuads;
    std::vector<Quad> m_letterQuads;
    std::vector<Engine::Rect> m_changedAreas;
    // The last drawing: its rich text, the text it gave the element, its reading marks (positions in that text)
    // and how many confusion marks name each letter group that has bands.
    struct LastDrawing {
        bool valid = false;
        std::string input;
        std::string shown;
        std::vector<Corvane::Scripts::Tools::Rendering::HighlightedWordTextDecorator::MarkedWord> marks;
        std::unordered_map<std::u32string, int> groupCounts;
    } m_last;
    // What the letter bands were built from: the element's layout and the colours of the marked groups.
    uint64_t m_letterLayouts = 0;
    const void* m_letterElement = nullptr;
    std::unordered_map<std::u32string, Engine::Color> m_letterColors;
    bool m_haveLetters = false;
};
