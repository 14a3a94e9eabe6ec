/*
 * Joins the configured base address with the fixed endpoint of the requested method, asking for
 * the base on each call instead of keeping it.
 */
#include "Scripts/Tools/CloudService/AI/DevanaConfig.h"

#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

std::string DevanaConfig::API_BASE_URL() { return AiServiceConfig::Setting("devanaApiUrl"); }

std::string DevanaConfig::GetUrlFor(Method method)
{
    switch (method) {
    case Method::AUTH:
        return AiServiceConfig::Join(API_BASE_URL(), AUTH_ENDPOINT);
    case Method::GET:
        return AiServiceConfig::Join(API_BASE_URL(), GET_RESPONSE_ENDPOINT);
    case Method::POST:
        return AiServiceConfig::Join(API_BASE_URL(), POST_RESPONSE_ENDPOINT);
    }
    // Only a value cast from outside the enumerators gets here.
    return "404";
}

}
