/*
 * Maps an id to a newly made object that the caller alone owns; nothing is cached or shared
 * between calls.
 */
#include "Scripts/Tools/CloudService/CloudServiceFactory.h"

#include "Scripts/Tools/CloudService/AwsCloudService.h"
#include "Scripts/Tools/CloudService/CloudTranslator/AwsTranslate.h"
#include "Scripts/Tools/CloudService/GoogleVisionCloudService.h"

namespace Corvane::Scripts::Tools::CloudService {

std::unique_ptr<ICloudService> CloudServiceFactory::Create(const std::string& id) const
{
    if (id == GOOGLE_VISION_ID)
        return std::make_unique<GoogleVisionCloudService>();
    // An empty id, or one in another case such as "google_vision", also ends here.
    return std::make_unique<AwsCloudService>();
}

std::unique_ptr<CloudTranslator::ICloudTranslator> CloudServiceFactory::CreateTranslator(const std::string&) const
{
    return std::make_unique<CloudTranslator::AwsTranslate>();
}

}
