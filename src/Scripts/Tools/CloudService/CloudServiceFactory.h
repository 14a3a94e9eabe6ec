#pragma once
// Chooses the provider and the translator from their ids.

#include <memory>
#include <string>

namespace Corvane::Scripts::Tools::CloudService {

class ICloudService;
namespace CloudTranslator {
class ICloudTranslator;
}

class CloudServiceFactory {
public:
    static constexpr const char* AWS_TEXTRACT_ID = "AWS_TEXTRACT";
    static constexpr const char* GOOGLE_VISION_ID = "GOOGLE_VISION";
    static constexpr const char* AWS_TRANSLATE = "AWS_TRANSLATE";

    // Exactly "GOOGLE_VISION" gives the Google provider; every other id the Amazon one.
    std::unique_ptr<ICloudService> Create(const std::string& id) const;
    // The Amazon translator, whatever the id.
    std::unique_ptr<CloudTranslator::ICloudTranslator> CreateTranslator(const std::string& id) const;
};

}
