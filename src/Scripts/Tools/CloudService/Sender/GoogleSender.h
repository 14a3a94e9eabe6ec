#pragma once
// The one caller of Google Cloud Vision's document text detection, on Platform::Google::VisionClient.
//
// Contract:
// - Made on the main thread: it takes then the service-account key's `path` (the app's data folder joined with
//   "GoogleVisionConfig.json") and the service address ("googleVisionEndpointUrl" of the configuration, empty:
//   Google's), or clientConfigSource when a test set one. The key is read, owner-only, at each
//   call and handed to the client directly: nothing is put in the process environment.
// - Every SendToGoogleVision blocks until the answer or the client's connect and total time-outs (10 s / 30 s):
//   call it on a worker thread (RunOnWorker).
// - A failure throws std::runtime_error naming the request and the service's reason (never a key or a token),
//   a per-image error inside an HTTP 200 answer included; an image without text is an annotation without pages.
//
//   GoogleSender sender;
//   auto request = Engine::RunOnWorker([sender, jpeg] { return sender.SendToGoogleVision(jpeg); });

#include "Engine/Core/StaticStores.h"
#include "Platform/Google/VisionClientConfig.h"
#include "Platform/Google/VisionTextAnnotation.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService::Sender {

class GoogleSender {
public:
    using ClientConfigSource = std::function<Platform::Google::VisionClientConfig()>;

    static constexpr const char* kCredentialsFileName = "GoogleVisionConfig.json";
    // Asks the service to read the page as handwriting.
    static constexpr const char* kHandWritingHint = "t-i0-handwrit";

    GoogleSender();

    // One encoded image.
    Platform::Google::VisionTextAnnotation SendToGoogleVision(const std::string& imageToSend) const;
    // One page of a PDF file, counted from 1: the first page of each image answer, in order.
    Platform::Google::VisionTextAnnotation SendToGoogleVision(const std::string& rawContent, int requestedPage) const;

    // Where new senders take their client configuration instead of the app's folders and configuration.
    static inline ClientConfigSource clientConfigSource;

    std::filesystem::path path;
    Platform::Google::VisionClientConfig clientConfig;
    // Sent with every request: kHandWritingHint in handwriting mode, else none.
    std::vector<std::string> languageHints;

private:
    static void Reset() { clientConfigSource = nullptr; }
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
