/*
 * Builds the JSON bodies and hands them to the shared request queue together with the strategy
 * that is to receive the answer. Both Identify methods follow one path: payload, Queue, then a
 * check of the strategy the queue gives back. That strategy replaces the sender's own, so callers
 * must read the member after the call, not before. When queuing fails, the finish flag is raised
 * here, since no answer will come to raise it.
 */
#include "Scripts/Tools/WebService/WebServiceSender.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/Utf8.h"
#include "Platform/Base64/Base64.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Tools/Service/WebRequestData.h"
#include "Scripts/Tools/Service/WebRequestQueueManager.h"
#include "Platform/Text/Ascii.h"


using Corvane::Scripts::Tools::Service::IWebServiceStrategy;
using Corvane::Scripts::Tools::Service::WebRequestData;
using Corvane::Scripts::Tools::Service::WebRequestQueueManager;
using Json = nlohmann::ordered_json;

namespace {

// Queues one extraction PUT; the strategy that will carry it, or nothing when it could not be queued.
std::shared_ptr<IWebServiceStrategy> Queue(Json payload, std::shared_ptr<IWebServiceStrategy> strategy)
{
    auto* queue = WebRequestQueueManager::instance.get();
    if (!queue) {
        Engine::Debug::LogError("Extraction request not queued: no request queue");
        return nullptr;
    }
    // The two parts are joined as they are, so a configured address ending in a slash would give a
    // double slash.
    WebRequestData data(WebServiceSender::WEBSERVICE_URL() + WebServiceSender::EXTRACT_PATH, std::move(payload));
    return queue->AddRequestInQueue("PUT", std::move(data), std::move(strategy));
}

}

// Both strategies exist from the start, so the failure branches can raise a finish flag without a
// null check.
WebServiceSender::WebServiceSender()
    : strategy(std::make_shared<OcrRequestStrategy>())
    , languageStrategy(std::make_shared<TextLanguageRequestStrategy>())
{
}

std::string WebServiceSender::WEBSERVICE_URL()
{
    return Platform::PlatformServices::Config().GetString("extractionServiceUrl");
}

std::string WebServiceSender::ApplicationName()
{
    return Platform::Ascii::ToLower(Platform::PlatformServices::Config().GetString("productName", "Quilbo"));
}

Json WebServiceSender::ImagePayload(const std::string& jpegBytes, bool handWrittenMode)
{
    // ordered_json keeps members in insertion order, so the order of these assignments is the
    // order in the body.
    Json payload = Json::object();
    // Raw JPEG bytes are not valid UTF-8, which a JSON string needs; Base64 makes them plain
    // ASCII.
    payload["input_file"] = Platform::Base64::Encode(jpegBytes);
    payload["input_type"] = "image";
    payload["application_name"] = ApplicationName();
    payload["output_type"] = "text";
    Json configuration = Json::object();
    configuration["hand_written_mode"] = handWrittenMode;
    payload["application_configuration"] = configuration;
    return payload;
}

Json WebServiceSender::TextPayload(const std::string& text)
{
    Json payload = Json::object();
    // Pasted text can hold any bytes: what is not UTF-8 becomes U+FFFD, so the body always serialises.
    payload["input_file"] = Engine::Utf8::Encode(Engine::Utf8::Decode(text));
    payload["input_type"] = "text";
    payload["application_name"] = ApplicationName();
    payload["output_type"] = "text";
    payload["application_configuration"] = Json::object();
    return payload;
}

bool WebServiceSender::IdentifyTextContent(const std::string& contentToSend)
{
    auto carrier = Queue(ImagePayload(contentToSend, Corvane::Scripts::Managers::WebServiceManager::ReadBoolSetting("HandWrittenMode")), strategy);
    // The cast of a null pointer is null, so a failed queuing and a carrier of another type both
    // take the failure path below.
    if (auto same = std::dynamic_pointer_cast<OcrRequestStrategy>(carrier)) {
        strategy = same;
        return true;
    }
    strategy->ocrFinished = true;
    return false;
}

bool WebServiceSender::IdentifyTextLanguage(const std::string& textToSend)
{
    auto carrier = Queue(TextPayload(textToSend), languageStrategy);
    if (auto same = std::dynamic_pointer_cast<TextLanguageRequestStrategy>(carrier)) {
        languageStrategy = same;
        return true;
    }
    languageStrategy->processFinished = true;
    return false;
}
