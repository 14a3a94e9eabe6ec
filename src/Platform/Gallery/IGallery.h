#pragma once
// Where the app keeps copies of its photos for the user (on a desktop a folder of the user's pictures): the access
// answer and saving one picture. Main thread only.

#include "Platform/Camera/AccessStatus.h"
#include "Platform/Image/RowOrder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace Platform {

class IGallery {
public:
    virtual ~IGallery() = default;

    virtual AccessStatus Access() const = 0;
    // `answer` gets the status once the system has one (at once on a desktop, later where the user is asked).
    virtual void RequestAccess(std::function<void(AccessStatus)> answer) = 0;
    // Saves width * height RGBA pixels as a new picture, never over another; the file, or nothing (logged).
    virtual std::optional<std::filesystem::path> SavePhoto(const std::vector<uint8_t>& rgba, int width, int height, RowOrder order) = 0;
};

}
