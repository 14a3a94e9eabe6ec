#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Text/Ascii.h"
#include "Scripts/Tools/Service/WebRequestFactory.h"

#include <cmath>
#include <cstdlib>

namespace Corvane::Scripts::Tools::CloudService::AI {

std::chrono::milliseconds AiServiceConfig::RequestBound()
{
    const std::string text = Setting("aiRequestTimeoutSeconds");
    char* end = nullptr;
    double seconds = text.empty() ? kDefaultBoundSeconds : std::strtod(text.c_str(), &end);
    if (!text.empty() && (end == text.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0.1 || seconds > 600))
        seconds = kDefaultBoundSeconds;
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

std::string AiServiceConfig::Setting(const std::string& key) { return Platform::PlatformServices::Config().GetString(key); }

std::optional<std::string> AiServiceConfig::Secret(const std::string& name) { return Platform::PlatformServices::BuildSecrets().Get(name); }

std::string AiServiceConfig::DevanaKeyName(AgentType type)
{
    std::string name = Platform::Ascii::ToLower(AgentTypeName(type));
    if (!name.empty())
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "devanaKey" + name;
}

std::string AiServiceConfig::Join(const std::string& base, const std::string& path)
{
    std::string joined = base;
    while (!joined.empty() && joined.back() == '/')
        joined.pop_back();
    size_t start = 0;
    while (start < path.size() && path[start] == '/')
        ++start;
    return joined + "/" + path.substr(start);
}

bool AiServiceConfig::IsUsableAddress(const std::string& url) { return Service::WebRequestFactory::IsAllowedAddress(url); }

}
