#pragma once
// The answer of the last request, shared by every strategy: read it as soon as the launch ends, since the next
// request overwrites it. Only one request is ever in flight, which is what makes sharing it safe.

#include <string>

namespace Corvane::Scripts::Tools::Service {

class WebRequestResponse {
public:
    // Each request starts from empty fields, so no answer carries text left by the one before.
    void Clear()
    {
        webResponse.clear();
        webResponseCodeStatus.clear();
        webResponseErrorMessage.clear();
    }

    std::string webResponse;
    // The HTTP status as decimal digits; "0" when no answer came (unreachable, refused, timed out).
    std::string webResponseCodeStatus;
    std::string webResponseErrorMessage;
};

}
