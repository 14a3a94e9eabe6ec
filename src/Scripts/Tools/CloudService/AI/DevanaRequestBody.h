#pragma once
// A Devana agent's body: the requests build their own, so nothing here is sent.

#include "Scripts/Tools/CloudService/AI/IRequestBody.h"

#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

class DevanaRequestBody final : public IRequestBody {
public:
    std::string UserMessage;
};

}
