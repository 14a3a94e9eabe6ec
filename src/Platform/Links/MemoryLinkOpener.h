#pragma once
// Test double: keeps every address it was asked to open that the desktop opener would not refuse, in order.

#include "Platform/Links/ILinkOpener.h"
#include "Platform/Links/LinkScheme.h"

#include <string>
#include <vector>

namespace Platform {

class MemoryLinkOpener final : public ILinkOpener {
public:
    bool Open(const std::string& address) override
    {
        if (SchemeOf(address) == LinkScheme::Refused) {
            refused.push_back(address);
            return false;
        }
        opened.push_back(address);
        return true;
    }

    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}
