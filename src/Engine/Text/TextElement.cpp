/*
 * Connects a text layout to the UI: it holds the text and style, hands them to the layout when
 * needed, and paints the result. Setters only store a value and mark the element dirty. Sync then
 * copies text, style, colour and rectangle into the layout, which decides whether it has to be
 * rebuilt. The rebuild happens after the canvas layout pass, in OnPaint for later changes, or at
 * once through ForceMeshUpdate. Reads of laid-out results do not sync, so after a setter they need
 * a rebuild first.
 */
#include "Engine/Text/TextElement.h"

#include <algorithm>

#include "Engine/Render/Painter.h"
#include "Engine/Text/FontRegistry.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

#include <limits>

namespace Engine {

namespace {

// Stores value and tells whether it differed, so that setting the same value again causes no new
// layout or repaint.
template <typename T>
bool Assign(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

}

TextElement::TextElement()
    : m_registry(&FontRegistry::Default())
    , m_layout(std::make_unique<TextLayout>(*m_registry))
{
}

TextElement::~TextElement() = default;

void TextElement::MarkChanged()
{
    SetVerticesDirty();
    SetLayoutDirty();
}

void TextElement::SetText(std::string text)
{
    if (Assign(m_text, std::move(text)))
        MarkChanged();
}

void TextElement::SetRichText(TextMarkup markup)
{
    if (Assign(m_style.markup, markup))
        MarkChanged();
}

void TextElement::SetFont(std::string name)
{
    if (Assign(m_style.fontName, std::move(name)))
        MarkChanged();
}

void TextElement::SetDefaultFont(std::string name)
{
    if (Assign(m_style.defaultFontName, std::move(name)))
        MarkChanged();
}

void TextElement::SetFontSize(float size)
{
    if (Assign(m_style.fontSize, size))
        MarkChanged();
}

void TextElement::SetCharacterSpacing(float spacing)
{
    if (Assign(m_style.characterSpacing, spacing))
        MarkChanged();
}

void TextElement::SetWordSpacing(float spacing)
{
    if (Assign(m_style.wordSpacing, spacing))
        MarkChanged();
}

void TextElement::SetLineSpacing(float spacing)
{
    if (Assign(m_style.lineSpacing, spacing))
        MarkChanged();
}

void TextElement::SetMargin(const TextMargins& margins)
{
    if (Assign(m_style.margins, margins))
        MarkChanged();
}

void TextElement::SetHorizontalAlignment(HorizontalAlignment alignment)
{
    if (Assign(m_style.horizontalAlignment, alignment))
        MarkChanged();
}

void TextElement::SetVerticalAlignment(VerticalAlignment alignment)
{
    if (Assign(m_style.verticalAlignment, alignment))
        MarkChanged();
}

void TextElement::SetWrapping(TextWrapping wrapping)
{
    if (Assign(m_style.wrapping, wrapping))
        MarkChanged();
}

void TextElement::SetDirection(TextDirection direction)
{
    if (Assign(m_style.direction, direction))
        MarkChanged();
}

// A layout is tied to its registry when it is made, so another registry needs a new one. The new
// layout gets style, text and rectangle at the next Sync; a reference taken from textLayout before
// this call no longer holds.
void TextElement::SetFontRegistry(FontRegistry& registry)
{
    if (&registry == m_registry)
        return;
    m_registry = &registry;
    m_layout = std::make_unique<TextLayout>(registry);
    MarkChanged();
}

// Const because it changes only the layout behind the pointer, not the element's own properties.
// The colour is kept outside m_style and is put into a copy here. Without a rectangle transform
// the layout gets a default Rect.
void TextElement::Sync() const
{
    TextStyle style = m_style;
    style.color = color();
    m_layout->SetStyle(style);
    if (m_layout->Text() != m_text)
        m_layout->SetText(m_text);
    Rect rect = rectTransform() ? rectTransform()->rect() : Rect {};
    m_layout->SetRect(rect);
}

bool TextElement::havePropertiesChanged() const
{
    // The setters do not reach the layout, so it can judge whether it is dirty only after it has
    // been given the current values.
    Sync();
    return m_layout->IsDirty();
}

// Lays out now instead of waiting for the canvas update, for callers that read textInfo or the
// link positions right after a change.
void TextElement::ForceMeshUpdate()
{
    Sync();
    m_layout->Rebuild();
    SetVerticesDirty();
}

const TextInfo& TextElement::textInfo() const
{
    return m_layout->Info();
}

const TextLayout& TextElement::textLayout() const
{
    return *m_layout;
}

// Index of the link under the point, tested in the element's local space; -1 also when there is no
// rectangle transform or the point cannot be converted.
int TextElement::FindIntersectingLink(Vector2 screenPoint) const
{
    Vector2 local;
    auto* rect = rectTransform();
    if (!rect || !UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local))
        return -1;
    return m_layout->FindLink(local);
}

// Centre of the first non-empty link with this id, passed through the rectangle's TransformPoint.
// Only the part on the link's first line counts, since the middle of a box around several lines
// could lie beside the link. Boxes (0, 0) to (10, 8) and (10, -2) to (30, 8) join to (0, -2) to
// (30, 8), with centre (15, 3).
std::optional<Vector2> TextElement::LinkCentre(std::string_view id) const
{
    const TextInfo& info = textInfo();
    for (const auto& link : info.linkInfo) {
        if (link.id != id || link.length <= 0)
            continue;
        const size_t first = size_t(link.firstCharacterIndex);
        if (first >= info.characterInfo.size())
            return std::nullopt;
        const int line = info.characterInfo[first].lineNumber;
        Vector2 low = info.characterInfo[first].bottomLeft, high = info.characterInfo[first].topRight;
        for (size_t i = first; i < std::min(info.characterInfo.size(), first + size_t(link.length)); ++i) {
            const auto& c = info.characterInfo[i];
            if (c.lineNumber != line)
                break;
            low = { std::min(low.x, c.bottomLeft.x), std::min(low.y, c.bottomLeft.y) };
            high = { std::max(high.x, c.topRight.x), std::max(high.y, c.topRight.y) };
        }
        auto* rect = rectTransform();
        return rect ? std::optional<Vector2>(rect->TransformPoint((low + high) * 0.5f)) : std::nullopt;
    }
    return std::nullopt;
}

// Syncs first, so the answer fits the current properties without a rebuild by the caller.
Vector2 TextElement::GetPreferredValues(float width) const
{
    Sync();
    return m_layout->PreferredSize(width);
}

Vector2 TextElement::GetRenderedValues() const
{
    return m_layout->RenderedSize();
}

std::span<CharacterColors> TextElement::VertexColors()
{
    return m_layout->VertexColors();
}

// Call after writing to the span from VertexColors: it passes the colours on and asks for a
// repaint, without a new layout.
void TextElement::UpdateVertexData()
{
    m_layout->PushVertexColors();
    SetVerticesDirty();
}

// The largest float as width means in effect no limit to wrap at.
float TextElement::preferredWidth() const
{
    return GetPreferredValues(std::numeric_limits<float>::max()).x;
}

// Depends on the rectangle's present width, so it should be read once the width is settled.
float TextElement::preferredHeight() const
{
    Rect rect = rectTransform() ? rectTransform()->rect() : Rect {};
    return GetPreferredValues(rect.width).y;
}

// The stage and the active state are tested first, so other stages do not even sync the layout.
void TextElement::Rebuild(UI::CanvasUpdate stage)
{
    // After the layout pass the rectangle is final for this frame.
    if (stage == UI::CanvasUpdate::PostLayout && isActiveAndEnabled() && havePropertiesChanged())
        ForceMeshUpdate();
}

// Rebuilds the layout directly, because ForceMeshUpdate would mark the vertices dirty again in the
// middle of painting.
void TextElement::OnPaint(Painter& painter)
{
    // A change made after this frame's canvas update is drawn as it stands, never a stale layout.
    if (havePropertiesChanged())
        m_layout->Rebuild();
    painter.Save();
    // The layout draws in its local space with y turned downwards: user (x, y) is local (x, -y).
    painter.UseTopDownSpace(Rect {});
    // The two opacities multiply: a tint alpha of 0.5 under a painter alpha of 0.5 draws at 0.25.
    Color tint = rendererColor();
    m_layout->Draw(painter.cairo(), tint.WithAlpha(tint.a * painter.alpha()));
    painter.Restore();
}

void TextElement::OnEnable()
{
    UI::Graphic::OnEnable();
    UI::CanvasUpdateRegistry::Register(this);
}

// Undoes OnEnable in reverse order, leaving the update registry before the base class is disabled.
void TextElement::OnDisable()
{
    UI::CanvasUpdateRegistry::Unregister(this);
    UI::Graphic::OnDisable();
}

// The new size is not passed on here; the next Sync reads it from the transform.
void TextElement::OnRectTransformDimensionsChange()
{
    UI::Graphic::OnRectTransformDimensionsChange();
    SetLayoutDirty();
}

}
