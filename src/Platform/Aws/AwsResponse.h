#pragma once
// A successful (2xx) answer of an Amazon service.

#include <string>
#include <utility>
#include <vector>

namespace Platform::Aws {

struct AwsResponse {
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case, in arrival order
    std::string body;

    std::string Header(const std::string& lowerCaseName) const
    {
        for (const auto& [name, value] : headers) {
            if (name == lowerCaseName)
                return value;
        }
        return {};
    }
};

}
