#pragma once
// Test double: keeps the saved photos in memory; the access answer is the test's. With `holdAccessAnswer`, a
// request waits until AnswerAccess.

#include "Platform/Gallery/IGallery.h"
#include "Platform/Camera/ScriptedAccess.h"

#include <utility>

namespace Platform {

class MemoryGallery final : public IGallery, public ScriptedAccess {
public:
    struct Photo {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
        RowOrder order = RowOrder::BottomUp;
    };

    AccessStatus Access() const override { return access; }
    void RequestAccess(std::function<void(AccessStatus)> answer) override { Request(std::move(answer)); }
    std::optional<std::filesystem::path> SavePhoto(const std::vector<uint8_t>& rgba, int width, int height, RowOrder order) override
    {
        saved.push_back({ rgba, width, height, order });
        return std::filesystem::path("photo-" + std::to_string(saved.size()) + ".jpg");
    }

    std::vector<Photo> saved;
};

}
