#pragma once
// Test double: keeps every link it was asked to open.

#include "Platform/Links/ILinkOpener.h"

#include <string>
#include <vector>

namespace Platform {

class MemoryLinkOpener final : public ILinkOpener {
public:
    bool Open(const std::string& link) override
    {
        if (refuse)
            return false;
        opened.push_back(link);
        return true;
    }

    std::vector<std::string> opened;
    bool refuse = false;
};

}
