#include "Scripts/Tools/CloudService/CloudTranslator/AwsTranslate.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::CloudService::CloudTranslator {

namespace {

Engine::Task<void> NotConnected()
{
    throw std::runtime_error("translation is not available in this build");
    co_return;
}

}

Engine::Task<void> AwsTranslate::StartTranslation(std::string)
{
    return NotConnected();
}

}
