#pragma once
// Sends one engine web request and keeps its answer in `response`, the one shared response of the app.

#include "Engine/Core/Routine.h"
#include "Platform/Http/HttpRequest.h"
#include "Scripts/Tools/Service/WebRequestResponse.h"

namespace Corvane::Scripts::Tools::Service {

class WebRequestAsyncOperation;

class WebRequestHandler {
public:
    // Sends, waits for the end, stores the answer; the request is released last (a stop cancels it).
    Engine::Routine SendWebRequest(Platform::HttpRequest request);
    void SaveResponseMessage(const WebRequestAsyncOperation& request);

    WebRequestResponse response;
};

}
