#pragma once
// The settings service: a GET answered "200" with {"config": {...}} merges those settings into memory; anything
// else (another status, a body that is not JSON, a "config" that is not an object) changes nothing. A PUT answered
// "200" confirms its values to the store; any other end hands them back, to leave with the next PUT.

#include "Scripts/Tools/Service/IWebServiceStrategy.h"

namespace Corvane::Scripts::Tools::Service {

class WebStorageRequestStrategy final : public IWebServiceStrategy {
public:
    Engine::Routine GetDataRequest(std::string url) override;
    Engine::Routine PostDataRequest(std::string url, std::string body) override;
    Engine::Routine PutDataRequest(std::string url, std::string body) override;
    Engine::Routine DeleteDataRequest(std::string url) override;
};

}
