/*
 * Checks the user interface currently on the canvases for small texts, small button hit areas and
 * texts left in English, and returns each finding as a line that starts with the object's path.
 * The checks build a new UIDrawList on each call, so the canvases must already be in the state to
 * be judged. Items pass through a visibility test, and sizes are divided by the root canvas's
 * scale factor, so the limits hold at differing screen resolutions. UiTexts reads the translation
 * tables that UntranslatedTexts compares with.
 */
#include "Tour/ScreenReview.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIDrawList.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace Tests {

namespace {

using Engine::UI::UIDrawList;

// The object's path under the root canvas, as a script's `tap` names it.
std::string CanvasPath(const Engine::GameObject* object)
{
    // Drops the first segment, so "Root/Panel/Play" becomes "Panel/Play"; a path without a slash
    // is returned whole.
    const std::string path = object->GetPath();
    const size_t slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An entry covers its own object and everything below it. The added slash keeps "Menu" from also
// exempting "MenuBar". Entries must be written as CanvasPath gives them, without the root's name.
bool Exempt(const std::string& path, const std::set<std::string>& exempt)
{
    return std::any_of(exempt.begin(), exempt.end(), [&](const std::string& root) {
        return path == root || path.rfind(root + "/", 0) == 0;
    });
}

// The determinant is the area scale, so its square root is the length scale, averaged if the axes
// differ: 4 by 1 counts as 2. The absolute value keeps mirrored items from giving the root of a
// negative number.
float ReferenceScale(const UIDrawList::Item& item)
{
    auto* canvas = item.graphic->canvas();
    auto* root = canvas ? canvas->rootCanvas() : nullptr;
    const float factor = root ? root->scaleFactor() : 1;
    return std::sqrt(std::abs(item.toWorld.Determinant())) / factor;
}

// The graphic's hit rectangle in world units (its raycast padding taken off).
Engine::Rect WorldBounds(const UIDrawList::Item& item, Engine::UI::Graphic::Padding padding = {})
{
    const Engine::Rect local = Engine::UI::RectTransform::Of(item.graphic->gameObject())->rect();
    const Engine::Rect area = Engine::Rect::MinMax(local.xMin() + padding.left, local.yMin() + padding.bottom,
        local.xMax() - padding.right, local.yMax() - padding.top);
    // Starts inside out so that the first corner replaces all four limits. Every corner is needed
    // because a rotation can make any of them the outermost.
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    for (Engine::Vector2 corner : { area.min(), area.max(), Engine::Vector2 { area.xMin(), area.yMax() },
             Engine::Vector2 { area.xMax(), area.yMin() } }) {
        const Engine::Vector2 p = item.toWorld.Apply(corner);
        xmin = std::min(xmin, p.x), ymin = std::min(ymin, p.y), xmax = std::max(xmax, p.x), ymax = std::max(ymax, p.y);
    }
    return Engine::Rect::MinMax(xmin, ymin, xmax, ymax);
}

// Whether some of the item is drawn where a reader sees it: on the screen, through its masks, not transparent.
bool Shown(const UIDrawList& list, const UIDrawList::Item& item)
{
    if (!item.visible || item.alpha <= 0.01f || item.graphic->drawColor().a <= 0.01f)
        return false;
    const Engine::Rect bounds = WorldBounds(item);
    // Tests the centres of a 7 by 7 grid and stops at the first one that passes; a box 70 wide is
    // probed at 5, 15 and so on up to 65.
    constexpr int kSamples = 7;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            const Engine::Vector2 p { bounds.xMin() + bounds.width * (i + 0.5f) / kSamples,
                bounds.yMin() + bounds.height * (j + 0.5f) / kSamples };
            // Compares world positions with the screen size directly, so one world unit has to be
            // one screen pixel here.
            if (p.x >= 0 && p.y >= 0 && p.x <= float(Engine::Screen::width()) && p.y <= float(Engine::Screen::height())
                && list.ClipsAllow(item, p))
                return true;
        }
    }
    return false;
}

// The text as read: tags out, blanks trimmed.
std::string Plain(const std::string& text)
{
    static const std::regex tag("<[^>]*>");
    std::string out = std::regex_replace(text, tag, "");
    const auto first = out.find_first_not_of(" \t\n\r");
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(" \t\n\r") - first + 1);
}

// The smallest size the text is drawn at: its own, or that of a size tag in it.
float SmallestSize(const Engine::TextElement& text)
{
    float smallest = text.fontSize();
    static const std::regex size(R"(<size=([0-9.]+)(%?)>)");
    const std::string& source = text.text();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), size); it != std::sregex_iterator(); ++it) {
        const float value = std::stof((*it)[1].str());
        // A percentage is taken of the element's own font size: at size 20, "50%" gives 10, while
        // a plain "12" gives 12. Larger tags leave the result unchanged.
        smallest = std::min(smallest, (*it)[2].length() ? text.fontSize() * value / 100 : value);
    }
    return smallest;
}

// The Japanese UI's wide blanks read as plain ones.
std::string NarrowBlanks(std::string text)
{
    const std::string wide = "\u3000";
    // The replacement is a single character, so the search goes on right behind it.
    for (size_t at = text.find(wide); at != std::string::npos; at = text.find(wide, at + 1))
        text.replace(at, wide.size(), " ");
    return text;
}

// Keeps three significant digits, so 12.345 is reported as 12.3.
std::string Format(float value)
{
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

// Every text drawn where a reader sees it, with its path.
template <typename Visit>
void ForEachShownText(Visit visit)
{
    // The list lives only for this call, so a visitor must not keep the item it is handed.
    const UIDrawList list = UIDrawList::FromCanvases();
    for (const auto& item : list.items()) {
        auto* text = dynamic_cast<Engine::TextElement*>(item.graphic);
        if (text && !Plain(text->text()).empty() && Shown(list, item))
            visit(*text, item, CanvasPath(text->gameObject()));
    }
}

}

std::vector<std::string> ScreenReview::SmallTexts(const std::set<std::string>& exempt)
{
    std::vector<std::string> findings;
    ForEachShownText([&](const Engine::TextElement& text, const UIDrawList::Item& item, const std::string& path) {
        const float size = SmallestSize(text) * ReferenceScale(item);
        // The small tolerance keeps rounding in the scale from reporting a text that is exactly at
        // the limit.
        if (!Exempt(path, exempt) && size < kSmallestText - 0.01f)
            findings.push_back(path + ": text \"" + Plain(text.text()) + "\" at size " + Format(size));
    });
    return findings;
}

// Works in two passes: the first joins the hit rectangles of each button's graphics, the second
// measures the result.
std::vector<std::string> ScreenReview::SmallButtons(const std::set<std::string>& exempt)
{
    std::vector<std::string> findings;
    const UIDrawList list = UIDrawList::FromCanvases();
    // Per button in drawing order: its hit bounds, and whether some of it shows.
    struct Area {
        Engine::UI::Button* button;
        Engine::Rect bounds;
        bool shown = false;
    };
    std::vector<Area> areas;
    for (const auto& item : list.items()) {
        Engine::GameObject* object = item.graphic->gameObject();
        // A press lands on the nearest button above the graphic hit.
        auto* button = object->GetComponentInParent<Engine::UI::Button>();
        if (!button || !button->IsInteractable())
            continue;
        auto found = std::find_if(areas.begin(), areas.end(), [&](const Area& a) { return a.button == button; });
        if (found == areas.end())
            found = areas.insert(areas.end(), { button, {}, false });
        // Bound only after the insert, which may move the entries in memory.
        Engine::Rect& area = found->bounds;
        // Must come before the raycast test, so that a label that takes no presses still makes its
        // button count as shown.
        found->shown = found->shown || Shown(list, item);
        if (!item.graphic->raycastTarget() || !item.blocksRaycasts)
            continue;
        const Engine::Rect hit = WorldBounds(item, item.graphic->raycastPadding());
        // The first hit replaces the empty bounds. Joining it with them would stretch the area to
        // the origin: a hit from 100 to 150 would measure 150 wide instead of 50.
        area = area.width <= 0 && area.height <= 0 ? hit
                                                   : Engine::Rect::MinMax(std::min(area.xMin(), hit.xMin()), std::min(area.yMin(), hit.yMin()),
                                                         std::max(area.xMax(), hit.xMax()), std::max(area.yMax(), hit.yMax()));
    }
    for (const auto& [button, area, shown] : areas) {
        const std::string path = CanvasPath(button->gameObject());
        if (!shown || Exempt(path, exempt))
            continue;
        auto* root = button->gameObject()->GetComponentInParent<Engine::UI::Canvas>();
        // The bounds already include the object's own scale, so only the canvas factor is divided
        // out: 80 world units at factor 2 count as 40.
        const float factor = root && root->rootCanvas() ? root->rootCanvas()->scaleFactor() : 1;
        const float width = area.width / factor, height = area.height / factor;
        if (width < kSmallestTarget - 0.5f || height < kSmallestTarget - 0.5f)
            findings.push_back(path + ": hit area " + Format(width) + " x " + Format(height));
    }
    return findings;
}

std::vector<std::string> ScreenReview::UntranslatedTexts(const std::map<std::string, std::string>& table,
    const std::map<std::string, std::string>& englishTable, const std::set<std::string>& exempt)
{
    std::vector<std::string> findings;
    ForEachShownText([&](const Engine::TextElement& text, const UIDrawList::Item&, const std::string& path) {
        const std::string shown = NarrowBlanks(text.text());
        const auto translated = table.find(shown);
        // With "Play" translated as "Jouer", a shown "Play" is reported. An entry whose
        // translation equals its key passes. A text missing from the table is reported only if the
        // English table has it as a key, so names and numbers found in neither pass.
        const bool left = translated != table.end() ? translated->second != shown : englishTable.count(shown) > 0;
        if (left && !Exempt(path, exempt))
            findings.push_back(path + ": \"" + shown + "\" left in English");
    });
    return findings;
}

// Pairs each msgstr line with the msgid before it. A file that can't be opened gives an empty
// table, and a repeated msgid keeps its last translation.
std::map<std::string, std::string> ScreenReview::UiTexts(const std::string& language)
{
    std::map<std::string, std::string> table;
    std::ifstream file(std::string(QUILBO_SOURCE_DIR) + "/Resources/Languages/" + language + ".po");
    const std::string id = "msgid \"", value = "msgstr \"";
    std::string key;
    for (std::string line; std::getline(file, line);) {
        // A carriage return left in place would be cut off below instead of the closing quote.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The extra 1 drops the closing quote: msgid "Play" has 12 characters, less 7 and 1 leaves
        // 4. An empty msgid, as in the file's header, clears the key, so the msgstr after it is
        // skipped.
        if (line.rfind(id, 0) == 0 && line.size() > id.size())
            key = line.substr(id.size(), line.size() - id.size() - 1);
        else if (line.rfind(value, 0) == 0 && line.size() > value.size() && !key.empty())
            table[key] = line.substr(value.size(), line.size() - value.size() - 1);
    }
    return table;
}

}
