#pragma once
// The frame every side page (menu, terms, privacy, legal notice, contact, language, debug) is built in: the page on
// white, a dark top bar with the back button at left and the title, and under the bar a column (of the text width,
// centred, or as wide as the page) that scrolls vertically. The column's content stacks its children top
// to bottom with a gap of 24 and grows with them, so a long translation or a short landscape page loses nothing.
//
//     auto side = BuildSidePage(page, "Contact us", [] { /* back */ });
//     auto* text = SideText("Text", side.content, "Write to us.", kBodySize);

#include <functional>
#include <string>

namespace Engine {
class GameObject;
class TextElement;
}
namespace Engine::UI {
class Button;
class RectTransform;
class ScrollRect;
}

namespace Scene {

struct SidePageParts {
    Engine::UI::RectTransform* page = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::Button* back = nullptr;
};

// How wide the scrolled column is: a line of text between the margins of the portrait page (texts, kept short
// enough to read in landscape too), or the whole page between its margins (lists that lay out in columns).
enum class ColumnWidth { Text, Page };

SidePageParts BuildSidePage(Engine::GameObject& page, const std::string& title, std::function<void()> onBack, ColumnWidth width = ColumnWidth::Text);
// The back of a side page: the app menu. Until the terms are accepted the router shows the capture page and the
// first-run page instead, which is where the terms and privacy pages were opened from then.
void BackToAppMenu();
// A block of text in the column, left aligned, as high as its text. With a key it is a localised UI text (the key
// may hold link tags); without one the page's script writes it.
Engine::TextElement* SideText(const char* name, Engine::UI::RectTransform* content, const std::string& key, float size);

}
