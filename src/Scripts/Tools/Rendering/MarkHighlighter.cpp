/*
 * Draws coloured bands for the marks in a rich text: one kind for the word being read, one for
 * confusable letters. DrawMarkTags strips the marks, gives the element the remaining text and
 * builds quads from its layout. MoveReadingMarks handles the cheap case where just the reading
 * marks moved; when it declines, DrawAll does everything again. Both keep m_last, the record of
 * the last drawing, for the next comparison, and note the changed areas. OnPaint then draws the
 * stored quads.
 */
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
#include "Scripts/Tools/Rendering/HtmlColor.h"

#include <algorithm>
#include <cstring>

using Corvane::Scripts::Tools::Rendering::ConfusionTextDecorator;
using Corvane::Scripts::Tools::Rendering::HighlightedWordTextDecorator;

namespace {

// Corners run bottom-left, top-left, top-right, bottom-right, so corners 0 and 2 give the
// horizontal extent and 0 and 1 the vertical one.
Engine::Rect Bounds(const MarkHighlighter::Quad& quad)
{
    float left = quad.corners[0].x, right = quad.corners[2].x, bottom = quad.corners[0].y, top = quad.corners[1].y;
    return { left, bottom, right - left, top - bottom };
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b)
{
    // A rectangle with no width and no height stands for "nothing yet". Without this test, an
    // empty start value would stretch the union to the origin.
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

// The bands are decoration and must not take pointer input.
MarkHighlighter::MarkHighlighter() { SetRaycastTarget(false); }
MarkHighlighter::~MarkHighlighter() = default;

void MarkHighlighter::Awake()
{
    confusionTextDecorator = std::make_unique<ConfusionTextDecorator>();
    highlightedWordTextDecorator = std::make_unique<HighlightedWordTextDecorator>();
}

void MarkHighlighter::OnDisable()
{
    // The bands go before the element is emptied, since they were built from its layout.
    UndrawQuads();
    if (auto* element = textElement.get()) {
        element->SetText("");
        element->ForceMeshUpdate();
    }
    Graphic::OnDisable();
}

void MarkHighlighter::UndrawQuads()
{
    // The area has to be taken before the quads are cleared, or the place they leave would not be
    // reported as changed.
    m_changedAreas.assign(1, Union(BoundsOf(m_wordQuads), BoundsOf(m_letterQuads)));
    m_wordQuads.clear();
    m_letterQuads.clear();
    // This alone makes MoveReadingMarks decline, so the next drawing is a full one.
    m_haveLetters = false;
    m_last = {};
    m_letterColors.clear();
    SetVerticesDirty();
}

// Quads are built in the text element's local coordinates, so this object needs the same rectangle
// and transform for the bands to fall behind the letters.
void MarkHighlighter::AlignWithText(Engine::TextElement& element)
{
    auto* own = rectTransform();
    auto* text = element.rectTransform();
    if (!own || !text)
        return;
    Engine::Vector2 a = own->rect().size(), b = text->rect().size();
    Engine::Vector2 d { a.x - b.x, a.y - b.y };
    // The limit is on the squared difference: sizes closer than 0.00001 units count as equal, and
    // nothing is copied.
    if (d.x * d.x + d.y * d.y < 1e-10f)
        return;
    own->SetAnchors(text->anchorMin(), text->anchorMax());
    own->SetPivot(text->pivot());
    own->SetSizeDelta(text->sizeDelta());
    own->SetAnchoredPosition(text->anchoredPosition());
    own->SetLocalEulerAngles(text->localEulerAngles());
    own->SetLocalScale(text->localScale());
}

// Adds one band behind one character. A word band takes the full line height; a letter band is
// lower, so the word band shows above and below it.
void MarkHighlighter::AddQuad(std::vector<Quad>& quads, const Engine::TextElement& element, int character, bool wordQuad, Extension extension, Engine::Color color) const
{
    const Engine::TextInfo& info = element.textInfo();
    const Engine::TextCharacterInfo& c = info.characterInfo[character];
    if (c.lineNumber < 0 || c.lineNumber >= static_cast<int>(info.lineInfo.size()))
        return;
    const Engine::TextLineInfo& line = info.lineInfo[c.lineNumber];
    // The margin constant is meant for font size 60 and scales with the font: at size 30 half of
    // it is used.
    const float margin = element.fontSize() / 60 * HIGHLIGHT_SIDE_MARGIN;
    // Half the character spacing is added on one side to close the gap to the next band. The
    // second letter of a pair gets none, as nothing follows it in the group.
    const float e = (wordQuad || extension == Extension::Pair) ? element.characterSpacing() / 2 : 0;
    // The extension reaches towards the next letter in reading order: on the left in a right-to-left run.
    bool towardsLeft = element.isRightToLeftText();
    if (character + 1 < info.characterCount) {
        const auto& next = info.characterInfo[character + 1];
        // Comparing the sums of left and right edges compares the centres. A neighbour on another
        // line says nothing about direction, so the element's own direction stands then.
        if (next.lineNumber == c.lineNumber)
            towardsLeft = next.bottomLeft.x + next.topRight.x < c.bottomLeft.x + c.topRight.x;
    }
    float left = c.bottomLeft.x - margin, right = c.topRight.x + margin;
    (towardsLeft ? left : right) += towardsLeft ? -e : e;
    const float centre = (line.ascender + line.descender) / 2;
    // With a line height of 50, an ascender of 30 and a descender of -10, the centre is 10 and a
    // letter band is 40 high, from -10 to 30.
    const float height = wordQuad ? line.lineHeight : 0.8f * line.lineHeight;
    const float bottom = centre - height / 2, top = centre + height / 2;
    quads.push_back({ { Engine::Vector2 { left, bottom }, Engine::Vector2 { left, top }, Engine::Vector2 { right, top }, Engine::Vector2 { right, bottom } },
        { color, color, color, color } });
}

// Searches the shown text for the marked groups instead of following the marks' positions, so an
// unmarked occurrence of the same letters gets a band too. Keys keep their letter case, so "B" and
// "b" need separate entries.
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
        // The pair is tried before the single letter, so a two-letter group wins over a group made
        // of its first letter.
        key.assign(1, info.characterInfo[i].character);
        if (i + 1 < count)
            key.push_back(info.characterInfo[i + 1].character);
        auto found = m_letterColors.find(key);
        if (found != m_letterColors.end()) {
            AddQuad(m_letterQuads, element, i, false, Extension::Pair, found->second);
            if (key.size() == 2) {
                // The second letter is used up here and cannot start another group: with "ab" and
                // "b" marked, "ab" gets the colour of "ab" throughout.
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

Engine::Rect MarkHighlighter::changedArea() const
{
    Engine::Rect area {};
    for (const auto& rect : m_changedAreas)
        area = Union(area, rect);
    return area;
}

// Appends the bands of one marked word and returns the area they cover. The result is empty when
// the word is empty or no laid-out character stands at its position.
Engine::Rect MarkHighlighter::AddWordQuads(const Engine::TextElement& element, const HighlightedWordTextDecorator::MarkedWord& word)
{
    const Engine::TextInfo& info = element.textInfo();
    const int length = static_cast<int>(Engine::Utf8::Decode(word.word).size());
    if (length == 0)
        return {};
    auto end = info.characterInfo.begin() + info.characterCount;
    // Positions index the element's text, where tags count as well, so a character's place in
    // characterInfo can be lower than its index. The binary search relies on indices rising
    // through the list.
    auto first = std::lower_bound(info.characterInfo.begin(), end, word.position,
        [](const Engine::TextCharacterInfo& c, int index) { return c.index < index; });
    if (first == end || first->index != word.position)
        return {};
    const size_t from = m_wordQuads.size();
    const int start = static_cast<int>(first - info.characterInfo.begin());
    // The end is capped at the character count, in case the word reaches past what was laid out.
    for (int i = start; i < std::min(start + length, info.characterCount); ++i) {
        if (info.characterInfo[i].isVisible)
            AddQuad(m_wordQuads, element, i, true, Extension::Pair, word.color);
    }
    Engine::Rect bounds {};
    // Starts at the first quad added here, so bands of earlier words do not enlarge the area.
    for (size_t q = from; q < m_wordQuads.size(); ++q)
        bounds = Union(bounds, Bounds(m_wordQuads[q]));
    return bounds;
}

void MarkHighlighter::RebuildWordQuads(const Engine::TextElement& element)
{
    m_wordQuads.clear();
    for (const auto& word : m_last.marks)
        AddWordQuads(element, word);
}

void MarkHighlighter::DrawMarkTags(const std::string& originalText)
{
    auto* element = textElement.get();
    if (!element) {
        Engine::Debug::LogWarning("The mark highlighter on {0} has no text element to mark", gameObject() ? gameObject()->name() : std::string("?"));
        return;
    }
    // Awake may not have run yet when the first text arrives.
    if (!confusionTextDecorator)
        confusionTextDecorator = std::make_unique<ConfusionTextDecorator>();
    if (!highlightedWordTextDecorator)
        highlightedWordTextDecorator = std::make_unique<HighlightedWordTextDecorator>();
    AlignWithText(*element);
    // The text is often the element's own, which drawing replaces.
    std::string text = originalText;
    if (!MoveReadingMarks(*element, text))
        DrawAll(*element, text);
    SetVerticesDirty();
}

// Draws from scratch: collects group colours and counts, strips both kinds of marks, sets the text
// and rebuilds the bands. It also fills m_last, which MoveReadingMarks compares against.
void MarkHighlighter::DrawAll(Engine::TextElement& element, const std::string& originalText)
{
    std::unordered_map<std::u32string, Engine::Color> colors;
    for (auto& [letters, color] : confusionTextDecorator->GetConfusionColorDictionnary(originalText)) {
        std::u32string shown = letters;
        // The layout holds a real "<", so keys with the escaped form would not be found in
        // BuildLetterQuads.
        std::transform(shown.begin(), shown.end(), shown.begin(), AsShown);
        colors.emplace(std::move(shown), color);
    }
    m_last.groupCounts.clear();
    // The counts tell MoveReadingMarks whether a group is still marked somewhere after some of its
    // marks have gone.
    confusionTextDecorator->ForEachMatch(originalText, [&](const TextDecorator::Match& match) {
        std::u32string key = Engine::Utf8::Decode(match.content);
        std::transform(key.begin(), key.end(), key.begin(), AsShown);
        if (!key.empty() && key.size() <= 2)
            ++m_last.groupCounts[key];
    });
    // Confusion marks must come off first: a reading mark is read up to the next closing tag,
    // which could otherwise be that of a confusion mark inside it.
    const std::string withoutConfusions = confusionTextDecorator->RemoveAssociatedStyle(originalText);
    std::string shownText;
    m_last.marks = highlightedWordTextDecorator->IdentifyMarkedWords(withoutConfusions, &shownText);
    // Copied here because the string is moved into the element below.
    m_last.shown = shownText;
    m_last.input = originalText;
    m_last.valid = true;

    element.SetText(std::move(shownText));
    // When the shown text and style are unchanged there is no new layout, and the letter bands can
    // be kept.
    if (element.havePropertiesChanged())
        element.ForceMeshUpdate();

    // Taken before the rebuild, so the changed area covers both where the word bands were and
    // where they are now.
    const Engine::Rect before = BoundsOf(m_wordQuads);
    RebuildWordQuads(element);
    Engine::Rect changed = Union(before, BoundsOf(m_wordQuads));

    // Letter bands depend on the characters' places and the marked groups only: a moved reading mark keeps them.
    const uint64_t layouts = element.textLayout().LayoutCount();
    if (!m_haveLetters || layouts != m_letterLayouts || &element != m_letterElement || colors != m_letterColors) {
        // The old letter bands must be measured before BuildLetterQuads clears them.
        const Engine::Rect old = BoundsOf(m_letterQuads);
        m_letterColors = std::move(colors);
        BuildLetterQuads(element);
        m_letterLayouts = layouts;
        m_letterElement = &element;
        m_haveLetters = true;
        changed = Union(changed, Union(old, BoundsOf(m_letterQuads)));
    }
    m_changedAreas.assign(1, changed);
}

namespace {

size_t CommonPrefix(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    constexpr size_t block = 256;
    size_t at = 0;
    // Whole blocks are compared first, then single bytes: 600 equal bytes take two blocks and 88
    // single steps. A block that differs is left to the byte loop, which finds the exact place.
    while (at + block <= n && std::memcmp(a.data() + at, b.data() + at, block) == 0)
        at += block;
    while (at < n && a[at] == b[at])
        ++at;
    return at;
}

size_t CommonSuffix(std::string_view a, std::string_view b, size_t limit)
{
    // The limit stops the suffix from reusing bytes of the prefix. For "aaa" against "aa" the
    // prefix is 2 and the limit 0, so the suffix is 0 instead of 2.
    const size_t n = std::min({ a.size(), b.size(), limit });
    constexpr size_t block = 256;
    size_t length = 0;
    while (length + block <= n && std::memcmp(a.data() + a.size() - length - block, b.data() + b.size() - length - block, block) == 0)
        length += block;
    while (length < n && a[a.size() - length - 1] == b[b.size() - length - 1])
        ++length;
    return length;
}

}

// The words the builders write are whole links ("<link=...>" ... "</link>"); when only some of them changed and
// the text they show did not, the element, its layout and the letter bands stay, and only the reading marks of the
// changed links are read again.
bool MarkHighlighter::MoveReadingMarks(Engine::TextElement& element, std::string& text)
{
    static constexpr std::string_view linkOpen = "<link=\"", linkClose = "</link>";
    // Without a valid last drawing of this same element and layout there is nothing to update.
    // Returning false anywhere below leaves the text and m_last as they were, so DrawAll can take
    // over.
    if (!m_last.valid || !m_haveLetters || &element != m_letterElement || element.textLayout().LayoutCount() != m_letterLayouts)
        return false;
    // The page has put its rich text on the element; the shown text it stands for is the last one, unless the
    // style or the rectangle changed since.
    element.SetText(m_last.shown);
    if (element.havePropertiesChanged())
        return false;
    const std::string& old = m_last.input;
    const size_t prefix = CommonPrefix(text, old);
    // The marked text is the same as last time: the bands stand and no area has changed.
    if (prefix == text.size() && prefix == old.size()) {
        m_changedAreas.clear();
        return true;
    }
    const size_t suffix = CommonSuffix(text, old, std::min(text.size(), old.size()) - prefix);
    // Widens the change back to the start of the link it falls in, so that the window holds whole
    // marks.
    const size_t start = text.rfind(linkOpen, prefix);
    if (start == std::string::npos)
        return false;
    const size_t changedEnd = text.size() - suffix;
    // Finds the first link end that does not stop short of the change. Starting seven bytes
    // earlier, the length of the closing tag, accepts a tag that ends exactly where the change
    // does.
    const size_t close = text.find(linkClose, std::max(start, changedEnd >= linkClose.size() ? changedEnd - linkClose.size() : 0));
    if (close == std::string::npos)
        return false;
    const size_t end = close + linkClose.size();
    const size_t tail = text.size() - end;
    // The old text must have a link end at the same distance from its end; otherwise the two
    // windows would not cover matching links.
    if (tail > old.size() || old.size() - tail < start || old.compare(old.size() - tail - linkClose.size(), linkClose.size(), linkClose) != 0)
        return false;
    const std::string_view newWindow = std::string_view(text).substr(start, end - start);
    const std::string_view oldWindow = std::string_view(old).substr(start, old.size() - tail - start);

    // Groups with bands must keep their colours and stay marked somewhere.
    std::unordered_map<std::u32string, int> delta;
    bool colorsKept = true;
    // Old marks count down and new ones up, so unchanged marks inside the window cancel out.
    auto count = [&](std::string_view window, int step) {
        confusionTextDecorator->ForEachMatch(window, [&](const TextDecorator::Match& match) {
            std::u32string key = Engine::Utf8::Decode(match.content);
            std::transform(key.begin(), key.end(), key.begin(), AsShown);
            if (key.empty() || key.size() > 2)
                return;
            delta[key] += step;
            auto color = Corvane::Scripts::Tools::Rendering::HtmlColor::TryParseDigits(match.hex);
            auto known = m_letterColors.find(key);
            // A new mark with an unknown group, an unreadable colour or another colour needs new
            // letter bands, hence a full drawing.
            if (step > 0 && (known == m_letterColors.end() || !color || !(*color == known->second)))
                colorsKept = false;
        });
    };
    count(oldWindow, -1);
    count(newWindow, 1);
    if (!colorsKept)
        return false;
    for (const auto& [key, change] : delta) {
        auto found = m_last.groupCounts.find(key);
        const int before = found == m_last.groupCounts.end() ? 0 : found->second;
        // A group marked three times may lose one, leaving two. A group marked once that loses it
        // has to lose its bands, which only a full drawing does.
        if (change != 0 && (before == 0 || before + change <= 0))
            return false;
    }

    std::string oldShown, newShown;
    const auto oldMarks = highlightedWordTextDecorator->IdentifyMarkedWords(confusionTextDecorator->RemoveAssociatedStyle(oldWindow), &oldShown);
    auto newMarks = highlightedWordTextDecorator->IdentifyMarkedWords(confusionTextDecorator->RemoveAssociatedStyle(newWindow), &newShown);
    // Different letters would need a new layout, and the kept bands would no longer fit.
    if (oldShown != newShown)
        return false;

    // Where the window stands in the element's text: its first link's first character, less the link's tag.
    const size_t tagEnd = text.find('>', start);
    const std::string id = text.substr(start + linkOpen.size(), tagEnd == std::string::npos ? 0 : tagEnd - 1 - start - linkOpen.size());
    const Engine::TextInfo& info = element.textInfo();
    int position = -1;
    for (const auto& link : info.linkInfo) {
        if (link.id == id) {
            // For a tag <link="w12">, 12 characters long, a first letter at index 52 puts the
            // window's start at 40.
            if (link.length > 0 && link.firstCharacterIndex < info.characterCount)
                position = info.characterInfo[link.firstCharacterIndex].index - static_cast<int>(tagEnd + 1 - start);
            break;
        }
    }
    if (position < 0)
        return false;
    // Counts the link tags too, since they remain in the element's text and positions include
    // them.
    const int windowLength = static_cast<int>(Engine::Utf8::Decode(oldShown).size());

    // The checks are over; from here on m_last and the bands change together.
    for (const auto& [key, change] : delta)
        m_last.groupCounts[key] += change;
    m_changedAreas.clear();
    std::vector<HighlightedWordTextDecorator::MarkedWord> marks;
    marks.reserve(m_last.marks.size() + newMarks.size());
    // The range is half open: a start of 40 and a length of 30 take in 40 to 69.
    auto inWindow = [&](const HighlightedWordTextDecorator::MarkedWord& w) { return w.position >= position && w.position < position + windowLength; };
    for (const auto& word : m_last.marks) {
        if (!inWindow(word))
            marks.push_back(word);
    }
    for (auto& word : newMarks) {
        // New marks were counted from the window's start: 12 in the window becomes 52 in the whole
        // text.
        word.position += position;
        marks.push_back(std::move(word));
    }
    // Keeps the marks in text order, as a full drawing leaves them.
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.position < b.position; });

    // The areas of the bands that went and of those that came.
    m_wordQuads.clear();
    // Builds the old bands again just to measure them; the quads are thrown away before the new
    // set is made.
    for (const auto& word : m_last.marks) {
        if (inWindow(word))
            m_changedAreas.push_back(AddWordQuads(element, word));
    }
    m_wordQuads.clear();
    for (const auto& word : marks) {
        Engine::Rect bounds = AddWordQuads(element, word);
        if (inWindow(word))
            m_changedAreas.push_back(bounds);
    }
    std::erase_if(m_changedAreas, [](const Engine::Rect& r) { return r.width <= 0 && r.height <= 0; });
    m_last.marks = std::move(marks);
    // Swapping keeps the new text without a copy; the caller's string then holds the old one and
    // should not be read as the input.
    m_last.input.swap(text);
    return true;
}

void MarkHighlighter::OnPaint(Engine::Painter& painter)
{
    // Only the bands inside the clip: a long text has thousands, a screen shows a few.
    const Engine::Rect clip = painter.DeviceClipBounds();
    const double x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
    // Takes a corner from this object's coordinates to device pixels, the space the clip is in.
    const Engine::Matrix2D toDevice = painter.worldToDevice() * painter.transform();
    const Engine::Color tint = drawColor();
    auto draw = [&](const std::vector<Quad>& quads) {
        for (const auto& quad : quads) {
            // The transform may turn a band, so its device bounds need all four corners.
            double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
            for (const auto& corner : quad.corners) {
                Engine::Vector2 p = toDevice.Apply(corner);
                minX = std::min<double>(minX, p.x), maxX = std::max<double>(maxX, p.x);
                minY = std::min<double>(minY, p.y), maxY = std::max<double>(maxY, p.y);
            }
            if (maxX < x0 || minX > x1 || maxY < y0 || minY > y1)
                continue;
            // A band is one colour: a plain fill, far cheaper than a four-colour mesh.
            if (quad.colors[0] == quad.colors[1] && quad.colors[1] == quad.colors[2] && quad.colors[2] == quad.colors[3]) {
                painter.FillRect(Bounds(quad), quad.colors[0] * tint);
                continue;
            }
            Engine::Color colors[4];
            for (int i = 0; i < 4; ++i)
                colors[i] = quad.colors[i] * tint;
            painter.FillQuad(quad.corners.data(), colors);
        }
    };
    // Letter bands are drawn second and so lie over the word band.
    draw(m_wordQuads);
    draw(m_letterQuads);
}
