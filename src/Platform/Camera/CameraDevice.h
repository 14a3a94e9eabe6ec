#pragma once
// One camera the system offers: its name (which Start takes), where it faces, the frame sizes it lists (possibly
// none) and whether it takes a focus point.

#include <string>
#include <vector>

namespace Platform {

enum class CameraFacing { Back, Front, External };

struct CameraResolution {
    int width = 0;
    int height = 0;
    bool operator==(const CameraResolution&) const = default;
};

struct CameraDevice {
    std::string name;
    CameraFacing facing = CameraFacing::External;
    std::vector<CameraResolution> resolutions;
    bool isFocusPointSupported = false;
};

}
