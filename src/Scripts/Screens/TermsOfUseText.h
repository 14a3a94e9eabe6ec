#pragma once
// Shows the terms of use of the UI language: the packaged text Resources/Terms/<French|English|Japanese>.txt
// (another language name reads the English one), read each time the page is shown, so a language changed in
// between is followed. A missing or unreadable file leaves a short message in its place. The file is plain text,
// shown as it is (tags in it are not read).
//
//     page->AddComponent<TermsOfUseText>()->text = element;

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Screens {

class TermsOfUseText : public Engine::Component {
public:
    static constexpr const char* kTermsFolder = "Terms";
    static constexpr const char* kUnreadableMessage = "The terms of use cannot be shown.";

    // The packaged file of `languageName`, relative to the resources folder.
    static std::string TermsPath(const std::string& languageName);

    Engine::WeakPtr<Engine::TextElement> text;

protected:
    void OnEnable() override;
};

}
