/*
 * Tells tablets from phones by combining the physical diagonal with the shape of the screen.
 */
#include "Scripts/Tools/Device/DeviceInfo.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Scripts::Tools::Device {

double DeviceInfo::DeviceDiagonalSizeInInches(int width, int height, double dpi)
{
    if (dpi <= 0)
        return 0;
    double w = width / dpi;
    double h = height / dpi;
    return std::sqrt(w * w + h * h);
}

DeviceInfo::DeviceType DeviceInfo::GetDeviceType(int width, int height, double dpi)
{
    int longSide = std::max(width, height);
    int shortSide = std::min(width, height);
    if (shortSide <= 0)
        return DeviceType::Phone;
    // 2048 x 1536 at 264 dpi is about 9.7 inches with ratio 1, a tablet; 2400 x 1080 at 400 dpi is
    // about 6.6 inches, but ratio 2 makes it a phone.
    bool wide = DeviceDiagonalSizeInInches(width, height, dpi) > 6.5;
    return (wide && longSide / shortSide < 2) ? DeviceType::Tablet : DeviceType::Phone;
}

}
