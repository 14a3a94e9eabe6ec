#include "Scripts/Tools/Rendering/MarkHighlighter.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Painter.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/Utf8.h"
#include "Scripts/Tools/Rendering/ConfusionTextDecorator.h"
#include "Scripts/Tools/Rendering/HighlightedWordTextDecorator.h"

#include <algorithm>
#include <cairo.h>

using Corvane::Scripts::Tools::Rendering::ConfusionTextDecorator;
using Corvane::Scripts::Tools::Rendering::HighlightedWordTextDecorator;

namespace {

Engine::Rect Bounds(const MarkHighlighter::Quad& quad)
{
    float left = quad.corners[0].x, right = quad.corners[2].x, bottom = quad.corners[0].y, top = quad.corners[1].y;
    return { left, bottom, right - left, top - bottom };
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b)
{
    if (a.width <= 0 && a.height <= 0)
        return b;
    if (b.width <= 0 && b.height <= 0)
        return a;
    float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return { left, bottom, right - left, top - bottom };
}

Engine::Rect BoundsOf(const std::vector<MarkHighlighter::Quad>& quads)
{
    Engine::Rect area {};
    for (const auto& quad : quads)
        area = Union(area, Bounds(quad));
    return area;
}

// The shown character an escaped "<" of the mark text becomes.
char32_t AsShown(char32_t c) { return c == Engine::RichText::EscapedLessThan ? U'<' : c; }

}

MarkHighlighter::MarkHighlighter() { SetRaycastTarget(false); }
MarkHighlighter::~MarkHighlighter() = default;

void MarkHighlighter::Awake()
{
    confusionTextDecorator = std::make_unique<ConfusionTextDecorator>();
    highlightedWordTextDecorator = std::make_unique<HighlightedWordTextDecorator>();
}

void MarkHighlighter::OnDisable()
{
    UndrawQuads();
    if (auto* element = textElement.get()) {
        element->SetText("");
        element->ForceMeshUpdate();
    }
    Graphic::OnDisable();
}

void MarkHighlighter::UndrawQuads()
{
    m_changedArea = Union(BoundsOf(m_wordQuads), BoundsOf(m_letterQuads));
    m_wordQuads.clear();
    m_letterQuads.clear();
    m_haveLetters = false;
    m_letterColors.clear();
    SetVerticesDirty();
}

void MarkHighlighter::AlignWithText(Engine::TextElement& element)
{
    auto* own = rectTransform();
    auto* text = element.rectTransform();
    if (!own || !text)
        return;
    Engine::Vector2 a = own->rect().size(), b = text->rect().size();
    Engine::Vector2 d { a.x - b.x, a.y - b.y };
    if (d.x * d.x + d.y * d.y < 1e-10f)
        return;
    own->SetAnchors(text->anchorMin(), text->anchorMax());
    own->SetPivot(text->pivot());
    own->SetSizeDelta(text->sizeDelta());
    own->SetAnchoredPosition(text->anchoredPosition());
    own->SetLocalEulerAngles(text->localEulerAngles());
    own->SetLocalScale(text->localScale());
}

void MarkHighlighter::AddQuad(std::vector<Quad>& quads, const Engine::TextElement& element, int character, bool wordQuad, Extension extension, Engine::Color color) const
{
    const Engine::TextInfo& info = element.textInfo();
    const Engine::TextCharacterInfo& c = info.characterInfo[character];
    if (c.lineNumber < 0 || c.lineNumber >= static_cast<int>(info.lineInfo.size()))
        return;
    const Engine::TextLineInfo& line = info.lineInfo[c.lineNumber];
    const float margin = element.fontSize() / 60 * HIGHLIGHT_SIDE_MARGIN;
    const float e = (wordQuad || extension == Extension::Pair) ? element.characterSpacing() / 2 : 0;
    // The extension reaches towards the next letter in reading order: on the left in a right-to-left run.
    bool towardsLeft = element.isRightToLeftText();
    if (character + 1 < info.characterCount) {
        const auto& next = info.characterInfo[character + 1];
        if (next.lineNumber == c.lineNumber)
            towardsLeft = next.bottomLeft.x + next.topRight.x < c.bottomLeft.x + c.topRight.x;
    }
    float left = c.bottomLeft.x - margin, right = c.topRight.x + margin;
    (towardsLeft ? left : right) += towardsLeft ? -e : e;
    const float centre = (line.ascender + line.descender) / 2;
    const float height = wordQuad ? line.lineHeight : 0.8f * line.lineHeight;
    const float bottom = centre - height / 2, top = centre + height / 2;
    quads.push_back({ { Engine::Vector2 { left, bottom }, Engine::Vector2 { left, top }, Engine::Vector2 { right, top }, Engine::Vector2 { right, bottom } },
        { color, color, color, color } });
}

void MarkHighlighter::BuildLetterQuads(const Engine::TextElement& element)
{
    m_letterQuads.clear();
    const Engine::TextInfo& info = element.textInfo();
    if (m_letterColors.empty())
        return;
    const int count = info.characterCount;
    std::u32string key;
    for (int i = 0; i < count; ++i) {
        if (!info.characterInfo[i].isVisible)
            continue;
        key.assign(1, info.characterInfo[i].character);
        if (i + 1 < count)
            key.push_back(info.characterInfo[i + 1].character);
        auto found = m_letterColors.find(key);
        if (found != m_letterColors.end()) {
            AddQuad(m_letterQuads, element, i, false, Extension::Pair, found->second);
            if (key.size() == 2) {
                ++i;
                AddQuad(m_letterQuads, element, i, false, Extension::None, found->second);
            }
            continue;
        }
        if (key.size() == 2) {
            key.resize(1);
            found = m_letterColors.find(key);
            if (found != m_letterColors.end())
                AddQuad(m_letterQuads, element, i, false, Extension::None, found->second);
        }
    }
}

void MarkHighlighter::DrawMarkTags(const std::string& originalText)
{
    auto* element = textElement.get();
    if (!element) {
        Engine::Debug::LogWarning("The mark highlighter on {0} has no text element to mark", gameObject() ? gameObject()->name() : std::string("?"));
        return;
    }
    if (!confusionTextDecorator)
        confusionTextDecorator = std::make_unique<ConfusionTextDecorator>();
    if (!highlightedWordTextDecorator)
        highlightedWordTextDecorator = std::make_unique<HighlightedWordTextDecorator>();
    AlignWithText(*element);

    std::unordered_map<std::u32string, Engine::Color> colors;
    for (auto& [letters, color] : confusionTextDecorator->GetConfusionColorDictionnary(originalText)) {
        std::u32string shown = letters;
        std::transform(shown.begin(), shown.end(), shown.begin(), AsShown);
        colors.emplace(std::move(shown), color);
    }
    const std::string withoutConfusions = confusionTextDecorator->RemoveAssociatedStyle(originalText);
    std::string shownText;
    const auto marked = highlightedWordTextDecorator->IdentifyMarkedWords(withoutConfusions, &shownText);

    element->SetText(std::move(shownText));
    if (element->havePropertiesChanged())
        element->ForceMeshUpdate();
    const Engine::TextInfo& info = element->textInfo();

    const Engine::Rect before = BoundsOf(m_wordQuads);
    m_wordQuads.clear();
    for (const auto& word : marked) {
        const int length = static_cast<int>(Engine::Utf8::Decode(word.word).size());
        if (length == 0)
            continue;
        auto first = std::lower_bound(info.characterInfo.begin(), info.characterInfo.begin() + info.characterCount, word.position,
            [](const Engine::TextCharacterInfo& c, int index) { return c.index < index; });
        if (first == info.characterInfo.begin() + info.characterCount || first->index != word.position)
            continue;
        const int start = static_cast<int>(first - info.characterInfo.begin());
        for (int i = start; i < std::min(start + length, info.characterCount); ++i) {
            if (info.characterInfo[i].isVisible)
                AddQuad(m_wordQuads, *element, i, true, Extension::Pair, word.color);
        }
    }
    m_changedArea = Union(before, BoundsOf(m_wordQuads));

    // Letter bands depend on the characters' places and the marked groups only: a moved reading mark keeps them.
    const uint64_t layouts = element->textLayout().LayoutCount();
    if (!m_haveLetters || layouts != m_letterLayouts || element != m_letterElement || colors != m_letterColors) {
        const Engine::Rect old = BoundsOf(m_letterQuads);
        m_letterColors = std::move(colors);
        BuildLetterQuads(*element);
        m_letterLayouts = layouts;
        m_letterElement = element;
        m_haveLetters = true;
        m_changedArea = Union(m_changedArea, Union(old, BoundsOf(m_letterQuads)));
    }
    SetVerticesDirty();
}

void MarkHighlighter::OnPaint(Engine::Painter& painter)
{
    // Only the bands inside the clip: a long text has thousands, a screen shows a few.
    cairo_t* cr = painter.cairo();
    double x0, y0, x1, y1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    const Engine::Matrix2D toDevice = painter.worldToDevice() * painter.transform();
    const Engine::Color tint = drawColor();
    auto draw = [&](const std::vector<Quad>& quads) {
        for (const auto& quad : quads) {
            double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
            for (const auto& corner : quad.corners) {
                Engine::Vector2 p = toDevice.Apply(corner);
                minX = std::min<double>(minX, p.x), maxX = std::max<double>(maxX, p.x);
                minY = std::min<double>(minY, p.y), maxY = std::max<double>(maxY, p.y);
            }
            if (maxX < x0 || minX > x1 || maxY < y0 || minY > y1)
                continue;
            Engine::Color colors[4];
            for (int i = 0; i < 4; ++i)
                colors[i] = quad.colors[i] * tint;
            painter.FillQuad(quad.corners.data(), colors);
        }
    };
    draw(m_wordQuads);
    draw(m_letterQuads);
}
