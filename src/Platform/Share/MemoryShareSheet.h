#pragma once
// Test double: keeps every request, with the content of its file as it was when shared (the caller may delete the
// file at once, as it does on the desktop once the spool holds a copy).

#include "Platform/Share/IShareSheet.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Platform {

class MemoryShareSheet final : public IShareSheet {
public:
    struct Shared {
        ShareRequest request;
        std::string fileContent;
    };

    bool Share(const ShareRequest& request) override
    {
        if (refuse)
            return false;
        std::ifstream in(request.file, std::ios::binary);
        shared.push_back({ request, std::string(std::istreambuf_iterator<char>(in), {}) });
        return true;
    }

    std::vector<Shared> shared;
    bool refuse = false;
};

}
