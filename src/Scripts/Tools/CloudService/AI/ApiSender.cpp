/*
 * Runs a press of the button as a chain of coroutines: build the agent and its service, wait for
 * the access token, post the page's text, then show the answer. Each stage starts the next and
 * keeps the handle in m_routines, so EndRequest can stop the whole chain at once. Failure and
 * success both leave through EndRequest, which unlocks the buttons. messageToSend holds the text
 * to put back, and isEnhanced decides whether the next press restores it or starts a new request.
 */
#include "Scripts/Tools/CloudService/AI/ApiSender.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/AI/AgentApiServiceFactory.h"
#include "Scripts/Tools/CloudService/AI/AgentFactory.h"
#include "Scripts/Tools/CloudService/AI/AiServiceNotConfigured.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/UI/MultiScrollRect.h"

#include <algorithm>
#include <exception>

namespace Corvane::Scripts::Tools::CloudService::AI {

using Storage::SettingsAccess;

namespace {

constexpr float kLoaderStep = 0.03f;

}

ApiSender::ApiSender() = default;
ApiSender::~ApiSender() = default;

void ApiSender::Awake()
{
    // A page set in the layout wins; otherwise the one on the same object is used.
    if (!page)
        page = GetComponent<Screens::ScreenResultatManager>();
    HideLoader();
}

// Destroys the service held before. WaitForResponseAndRefreshDetectedText keeps a reference to it,
// so replace it only while no request is waiting for an answer.
void ApiSender::SetApiService(std::unique_ptr<IApiService> service) { m_apiService = std::move(service); }

void ApiSender::OnAIButtonClick()
{
    if (isWorking)
        return;
    if (notConfiguredMessage)
        notConfiguredMessage->SetActive(false);
    if (isEnhanced) {
        ResetDetectedText();
        return;
    }
    // A page that is not shown cannot run the request's routines.
    if (!page || !page->screenVars || !gameObject()->activeInHierarchy()) {
        Engine::Debug::LogError("{0} (ApiSender, OnAIButtonClick): no shown result page to simplify", gameObject()->GetPath());
        return;
    }
    // The flags are set before the routine starts, because with no agent chosen the routine calls
    // EndRequest, which clears them; set afterwards, they could lock the page.
    isWorking = true;
    m_textReplaced = false;
    SetButtonsActivation(false);
    m_routines.push_back(StartCoroutine(SendMessageToChosenAgent()));
}

Engine::Routine ApiSender::SendMessageToChosenAgent()
{
    const int agentIndex = SettingsAccess::TryGetInt("agentIndex", -1);
    if (agentIndex < 0) {
        EndRequest(Ending::Failed);
        co_return;
    }
    HandleLoader();
    std::string failure;
    bool notConfigured = false;
    auto making = AgentFactory::GetAgentFromIndex(agentIndex);
    try {
        const Agent agent = co_await making;
        // The service is built inside the try as well, so an unknown service name ends as an
        // ordinary failure.
        SetApiService(AgentApiServiceFactory::GetApiService(agent));
    } catch (const AiServiceNotConfigured& error) {
        failure = error.what();
        notConfigured = true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        Engine::Debug::LogError("{0} (ApiSender, SendMessageToChosenAgent): agent {1} not ready: {2}", gameObject()->GetPath(), agentIndex, failure);
        // EndRequest also stops this routine, whose handle is in m_routines, so what follows must
        // not suspend again.
        EndRequest(Ending::Failed);
        if (notConfigured && notConfiguredMessage)
            notConfiguredMessage->SetActive(true);
        co_return;
    }
    SendMessageTo();
}

void ApiSender::SendMessageTo()
{
    // Read once per request, so changing the setting midway cannot switch the way the answer is
    // awaited.
    isStreaming = SettingsAccess::TryGetBool("AiStreamingMode");
    m_routines.push_back(StartCoroutine(m_apiService->GetAccessToken()));
    m_routines.push_back(StartCoroutine(WaitForAccessTokenAndSendMessage()));
}

Engine::Routine ApiSender::WaitForAccessTokenAndSendMessage()
{
    while (!m_apiService->accessToken()) {
        if (m_apiService->HasFailed()) {
            EndRequest(Ending::Failed);
            co_return;
        }
        co_await Engine::NextFrame {};
    }
    // Taken only once the token is there, so it is the text shown at that moment. Until then
    // messageToSend may hold an earlier request's text, which is harmless because EndRequest
    // restores it only when m_textReplaced is set.
    messageToSend = page->screenVars->detectedText;
    m_routines.push_back(StartCoroutine(m_apiService->PostMessage(messageToSend, isStreaming ? AnswerMode::Streamed : AnswerMode::Whole)));
    m_routines.push_back(StartCoroutine(WaitForResponseAndRefreshDetectedText()));
}

Engine::Routine ApiSender::WaitForResponseAndRefreshDetectedText()
{
    IApiService& service = *m_apiService;
    // An empty answer would leave the reader a blank page: it counts as a failure.
    auto usable = [&service] { return !service.HasFailed() && service.response() && !service.response()->empty(); };
    if (!isStreaming) {
        // Waits on response() alone; failure and an empty answer are told apart afterwards by
        // usable().
        while (!service.response())
            co_await Engine::NextFrame {};
        if (!usable()) {
            EndRequest(Ending::Failed);
            co_return;
        }
        HideLoader();
        ShowText(*service.response(), Scroll::Keep);
        isEnhanced = true;
        EndRequest(Ending::Answered);
        co_return;
    }
    std::string shown;
    while (!service.isDoneReceiving()) {
        // Redraws only when the text has grown or changed: "Bon" followed by "Bonjour" makes two
        // refreshes, however many frames pass between them.
        if (usable() && *service.response() != shown) {
            if (showLoader)
                HideLoader();
            shown = *service.response();
            ShowText(shown, Scroll::ToEnd);
            m_textReplaced = true;
        }
        co_await Engine::NextFrame {};
    }
    if (!usable()) {
        EndRequest(Ending::Failed);
        co_return;
    }
    isEnhanced = true;
    HideLoader();
    // Shown once more because the last part may have arrived together with the end of the stream,
    // after the loop's last comparison.
    ShowText(*service.response(), Scroll::ToEnd);
    EndRequest(Ending::Answered);
}

void ApiSender::ShowText(const std::string& text, Scroll scroll)
{
    if (auto* speech = page->speechManager.get()) {
        if (page->HasStartedSpeaking() || Speech::AWSPollySpeaker::IsPlaying())
            speech->KillSpeech();
        // Cleared even when nothing is playing, since speech generated earlier belongs to the old
        // text.
        speech->speechGenerated = false;
    }
    // Stored before the visibility test, so a hidden page still has the right text when it
    // returns.
    page->screenVars->detectedText = text;
    // A page being hidden is rebuilt when it is shown again.
    if (!page->gameObject()->activeInHierarchy())
        return;
    page->RefreshDetectedText(Screens::ScreenResultatManager::RefreshPass::First);
    if (scroll == Scroll::ToEnd)
        ScrollToEnd();
}

void ApiSender::ScrollToEnd()
{
    auto* scroll = page->scrollRectReader.get();
    if (!scroll)
        return;
    // The end of the new text, not of the old one: its layout first.
    Engine::UI::Canvas::ForceUpdateCanvases();
    scroll->SetVerticalNormalizedPosition(0);
}

void ApiSender::ResetDetectedText()
{
    if (page && page->screenVars)
        ShowText(messageToSend, Scroll::Keep);
    isEnhanced = false;
}

void ApiSender::AbandonRequest()
{
    if (!isWorking)
        return;
    Engine::Debug::Log("{0} (ApiSender): the simplification under way ends with the page", gameObject()->GetPath());
    EndRequest(Ending::Failed);
}

void ApiSender::HandOverTo(ApiSender& other) const
{
    if (!isEnhanced || other.isWorking)
        return;
    // Only the original text is copied, not the answer; with isEnhanced set, the other sender's
    // next press takes the restoring branch of OnAIButtonClick.
    other.messageToSend = messageToSend;
    other.isEnhanced = true;
}

void ApiSender::EndRequest(Ending ending)
{
    // Routines stop first, so none can write another part of the answer over the text restored
    // below.
    StopRoutines();
    isWorking = false;
    HideLoader();
    SetButtonsActivation(true);
    // The reader gets back the text shown before the request, never a part of an answer.
    if (ending == Ending::Failed && m_textReplaced && page && page->screenVars) {
        ShowText(messageToSend, Scroll::Keep);
        isEnhanced = false;
    }
    m_textReplaced = false;
}

void ApiSender::StopRoutines()
{
    // The list also holds routines that have already finished, such as the one that built the
    // agent, because handles are removed only here.
    for (Engine::RoutineHandle& routine : m_routines)
        routine.Stop();
    m_routines.clear();
}

void ApiSender::SetButtonsActivation(bool value)
{
    for (const auto& button : buttonsToDeactivateWhenorking) {
        if (button)
            button->SetInteractable(value);
    }
}

void ApiSender::HandleLoader()
{
    if (auto* loader = AiMiniLoader.get()) {
        loader->SetFillAmount(0);
        loader->gameObject()->SetActive(true);
    }
    // Set before the routine starts, since AnimateMiniLoader runs only while it is true. It is set
    // without a loader image too; the routine then returns at once.
    showLoader = true;
    m_routines.push_back(StartCoroutine(AnimateMiniLoader()));
}

void ApiSender::HideLoader()
{
    // Ends the animation without stopping its routine: the loop sees the flag on its next pass.
    showLoader = false;
    if (auto* loader = AiMiniLoader.get()) {
        loader->SetFillAmount(0);
        loader->gameObject()->SetActive(false);
    }
}

Engine::Routine ApiSender::AnimateMiniLoader()
{
    float step = kLoaderStep;
    int reversals = 0;
    while (showLoader) {
        // Fetched again on each pass because the image may be destroyed between two frames.
        auto* loader = AiMiniLoader.get();
        if (!loader)
            co_return;
        const float fill = loader->fillAmount();
        if (fill >= 1 || fill == 0) {
            ++reversals;
            // Odd turns fill from the other side, mirrored; even ones come back.
            if (auto* rect = loader->gameObject()->GetComponent<Engine::UI::RectTransform>()) {
                rect->SetPivot(reversals % 2 == 1 ? Engine::Vector2 { 1, 1 } : Engine::Vector2 { 0, 1 });
                rect->SetLocalEulerAngles({ 0, reversals % 2 == 1 ? 180.0f : 0.0f, 0 });
            }
            step = -step;
        }
        // Capped at 1, so 0.99 plus 0.03 gives exactly 1 and the next pass turns round. The step
        // is per frame, so the speed follows the frame rate.
        loader->SetFillAmount(std::min(1.0f, fill + step));
        co_await Engine::NextFrame {};
    }
}

void ApiSender::OnDisable()
{
    // A request under way ends as failed, so the page keeps the text the reader had; a shown answer stays.
    if (isWorking)
        EndRequest(Ending::Failed);
    StopRoutines();
    HideLoader();
    // The text to put back is given up here: once the page is shown again, a press sends whatever
    // text it then holds.
    isEnhanced = false;
    isWorking = false;
    SetButtonsActivation(true);
}

// Leaves the page, loader and buttons alone and only makes sure that no routine outlives the
// sender.
void ApiSender::OnDestroy() { StopRoutines(); }

}
