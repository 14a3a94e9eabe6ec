#pragma once
// The desktop gallery: a folder of its own in the user's pictures folder ("Quilbo" in XDG_PICTURES_DIR). Access is
// granted when the folder exists or can be made. Photos are JPEGs (quality 90) named by the local date and time,
// "Quilbo_2026-03-14_09-26-53.jpg", with "-2", "-3", ... when that name is taken; a file is never replaced.

#include "Platform/Gallery/IGallery.h"

#include <ctime>
#include <functional>
#include <string>

namespace Platform {

class PicturesGallery final : public IGallery {
public:
    static constexpr int kJpegQuality = 90;

    // `now` gives the time photos are named after (tests fix it).
    explicit PicturesGallery(std::filesystem::path folder, std::string filePrefix, std::function<std::time_t()> now = nullptr);

    const std::filesystem::path& Folder() const { return m_folder; }

    AccessStatus Access() const override;
    void RequestAccess(std::function<void(AccessStatus)> answer) override;
    std::optional<std::filesystem::path> SavePhoto(const std::vector<uint8_t>& rgba, int width, int height, RowOrder order) override;

private:
    bool MakeFolder() const;

    std::filesystem::path m_folder;
    std::string m_prefix;
    std::function<std::time_t()> m_now;
};

}
