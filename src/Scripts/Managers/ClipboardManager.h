#pragma once
// The clipboard road: the pasted text goes to the extraction service for its language only, and the text itself
// goes on to the result page. The answer is awaited at most kTextRunBoundSeconds; then the run ends in error.

#include "Engine/Core/Component.h"

#include <memory>
#include <string>

class WebServiceSender;

namespace Corvane::Scripts::Managers {

class ClipboardManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ClipboardManager> instance;

    static constexpr double kFirstWaitSeconds = 2.0;
    static constexpr double kTextRunBoundSeconds = 30.0;

    // Ends a PDF input and starts the run with the clipboard's text.
    void ClipboardProcessing();
    Engine::Routine WaitForLanguageAndContinue(std::shared_ptr<WebServiceSender> sender, std::string textToSend);

protected:
    void Awake() override { instance.Set(this); }
};

}
