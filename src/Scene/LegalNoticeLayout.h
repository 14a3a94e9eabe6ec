#pragma once
// The legal-notice page "Screen_Legal_Notice" (a side page, SidePageLayout): the notice in localised paragraphs, the
// contact links in "Text" (followed by LegalNoticeManager). Back opens the app menu.

#include <cstddef>

namespace Engine {
class GameObject;
}

namespace Scene {

// The notice's paragraphs, UI texts; the second carries the links.
inline constexpr const char* kLegalNoticeParagraphs[] {
    "Quilbo is a reading aid for people who find reading hard.",
    "Publisher: the makers of Quilbo. You can reach them <link=mailToQuilbo><u>by e-mail</u></link> or <link=telToQuilbo><u>by phone</u></link>.",
    "The app runs on your computer. The services it calls to recognise, read aloud, translate and simplify your texts are named in the privacy policy.",
    "The app's name, texts, pictures and code are protected by copyright. The fonts it uses keep their own licences.",
};
inline constexpr size_t kLegalNoticeLinksParagraph = 1;

void BuildLegalNoticeScreen(Engine::GameObject& page);

}
