#include "Scripts/Tools/CloudService/Sender/AwsSender.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::CloudService::Sender {

namespace {

[[noreturn]] void NotConnected(const char* operation)
{
    throw std::runtime_error(std::string(operation) + ": the Amazon services are not connected in this build");
}

}

std::string AwsSender::SendToTextract(const std::string&) { NotConnected("AwsSender.SendToTextract"); }
std::string AwsSender::SendToComprehend(const std::string&) { NotConnected("AwsSender.SendToComprehend"); }
std::string AwsSender::SendToTranslate(const std::string&, const std::string&, const std::string&) { NotConnected("AwsSender.SendToTranslate"); }

}
