#pragma once

namespace Corvane::Scripts::Tools::Device {

class DeviceInfo {
public:
    enum class DeviceType { Phone, Tablet };

    static double DeviceDiagonalSizeInInches(int width, int height, double dpi);
    // Tablet when the diagonal exceeds 6.5 inches and long side / short side (integer division) is below 2.
    static DeviceType GetDeviceType(int width, int height, double dpi);
};

}
