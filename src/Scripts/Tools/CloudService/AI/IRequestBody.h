#pragma once
// What an agent sends besides the text: a marker for the bodies of the two services.

namespace Corvane::Scripts::Tools::CloudService::AI {

class IRequestBody {
public:
    virtual ~IRequestBody() = default;
};

}
