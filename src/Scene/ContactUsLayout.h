#pragma once
// The contact page "Screen_Contact_Us" (a side page, SidePageLayout): a localised introduction, then the UI text
// "Text" whose "mailto" link opens the mail composer (ContactUsManager). Back opens the app menu.

namespace Engine {
class GameObject;
}

namespace Scene {

inline constexpr const char* kContactUsIntro = "A question, an idea, a text that Quilbo reads badly? We read every message.";
// Title-sized, so the link is a large target.
inline constexpr const char* kContactUsLink = "<link=mailto><u>Write to us</u></link>";

void BuildContactUsScreen(Engine::GameObject& page);

}
