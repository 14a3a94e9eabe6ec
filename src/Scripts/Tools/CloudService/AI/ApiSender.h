#pragma once
// The result page's simplify button: the first press sends the text shown to the agent "agentIndex" names and
// shows its answer (as it streams in, when "AiStreamingMode" is on); the next press puts back the text as it was.
// It sits on the result page object beside ScreenResultatManager, whose text it reads and replaces.
//
//   Idle --press--> Working --answer--> Showing the answer --press--> Idle (the text sent put back)
//                           --failure or page hidden--> Idle (the text shown before the request)
//
// While Working the mini loader turns and the buttons of buttonsToDeactivateWhenorking cannot be used; a second
// press is ignored. Any failure ends the request with the text the page showed before it; when the AI services
// are not set up here the page also says so (notConfiguredMessage). Replacing or putting back the text ends the
// page's read-aloud, so that the next one reads the text then shown. Main thread only; the routines are the
// sender's and stop with the page.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Tools/CloudService/AI/IApiService.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
}
}
namespace Corvane::Scripts::Screens {
class ScreenResultatManager;
}

namespace Corvane::Scripts::Tools::CloudService::AI {

class ApiSender : public Engine::Component {
public:
    ApiSender();
    ~ApiSender() override;

    void OnAIButtonClick();
    // Puts back the text sent.
    void ResetDetectedText();
    void SetButtonsActivation(bool value);
    void HandleLoader();
    // Ends a request under way as a failure (the text shown before it comes back); for a page about to hand its
    // text over to another.
    void AbandonRequest();
    // The page shows an answer and hands its text over to `other` (the portrait / landscape switch): the other
    // page's next press puts back the text sent.
    void HandOverTo(ApiSender& other) const;

    IApiService* apiService() const { return m_apiService.get(); }
    void SetApiService(std::unique_ptr<IApiService> service);

    std::string messageToSend;
    bool showLoader = false;
    bool isEnhanced = false;
    bool isWorking = false;
    bool isStreaming = false;

    // Layout references.
    Engine::WeakPtr<Engine::UI::Image> AiMiniLoader;
    std::vector<Engine::WeakPtr<Engine::UI::Button>> buttonsToDeactivateWhenorking;
    Engine::WeakPtr<Engine::GameObject> notConfiguredMessage;
    Engine::WeakPtr<Screens::ScreenResultatManager> page;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Ending { Answered, Failed };
    // Where the reader's view goes after a new text: kept, or to the end where a stream writes.
    enum class Scroll { Keep, ToEnd };

    Engine::Routine SendMessageToChosenAgent();
    void SendMessageTo();
    Engine::Routine WaitForAccessTokenAndSendMessage();
    Engine::Routine WaitForResponseAndRefreshDetectedText();
    Engine::Routine AnimateMiniLoader();
    // Shows `text` as the page's text; a reading under way ends first, and the next one synthesises it.
    void ShowText(const std::string& text, Scroll scroll);
    void ScrollToEnd();
    void HideLoader();
    void EndRequest(Ending ending);
    void StopRoutines();

    std::unique_ptr<IApiService> m_apiService;
    std::vector<Engine::RoutineHandle> m_routines;
    // Streamed parts of the answer have replaced the text sent.
    bool m_textReplaced = false;
};

}
