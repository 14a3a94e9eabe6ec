/*
 * Lists the video capture nodes under /dev and reads RGB frames from one of them through libv4l2,
 * handing them out as RGBA. Start finds its node again by the display name that FindDevices built
 * with NameOf, so both must form it the same way. It then settles the format and keeps the
 * descriptor, size and focus support in members that TakeFrame and SetFocusPoint rely on. An m_fd
 * of -1 means that no camera is open.
 */
#include "Platform/Camera/V4l2Camera.h"

#include "Platform/Log/LogSink.h"

#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Platform {

namespace {

namespace fs = std::filesystem;

// Repeats a request that a signal interrupted, so that EINTR is not taken for a refusal by the
// device.
int Ioctl(int fd, unsigned long request, void* argument)
{
    int result;
    do {
        result = v4l2_ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

// A control the driver lists but marks as disabled counts as missing.
bool HasControl(int fd, uint32_t id)
{
    v4l2_queryctrl query {};
    query.id = id;
    return Ioctl(fd, VIDIOC_QUERYCTRL, &query) == 0 && !(query.flags & V4L2_CTRL_FLAG_DISABLED);
}

// Any orientation but front or back counts as external, and so does every device when the kernel
// headers lack the control.
CameraFacing FacingOf(int fd)
{
#ifdef V4L2_CID_CAMERA_ORIENTATION
    v4l2_control control {};
    control.id = V4L2_CID_CAMERA_ORIENTATION;
    if (Ioctl(fd, VIDIOC_G_CTRL, &control) == 0) {
        if (control.value == V4L2_CAMERA_ORIENTATION_FRONT)
            return CameraFacing::Front;
        if (control.value == V4L2_CAMERA_ORIENTATION_BACK)
            return CameraFacing::Back;
    }
#endif
    return CameraFacing::External;
}

// Asks by rising index until the device refuses one, which marks the end of its list. A stepwise
// or continuous range stops the loop and adds nothing. The bound of 64 ends the loop even if a
// driver never refuses.
std::vector<CameraResolution> SizesOf(int fd)
{
    std::vector<CameraResolution> sizes;
    v4l2_frmsizeenum size {};
    size.pixel_format = V4L2_PIX_FMT_RGB24;
    for (size.index = 0; Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0 && size.index < 64; ++size.index) {
        if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE)
            break;
        sizes.push_back({ int(size.discrete.width), int(size.discrete.height) });
    }
    return sizes;
}

// The device's name as the list shows it: its card name, with its path so that two alike devices differ.
std::string NameOf(const v4l2_capability& caps, const fs::path& path)
{
    return std::string(reinterpret_cast<const char*>(caps.card)) + " (" + path.string() + ")";
}

bool IsCapture(const v4l2_capability& caps)
{
    // `capabilities` describes the whole physical device, `device_caps` only the node that was
    // opened. A camera may also have a metadata node, which the first set of flags would let
    // through as a capture node.
    const uint32_t capabilities = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    return capabilities & V4L2_CAP_VIDEO_CAPTURE;
}

std::vector<fs::path> VideoNodes()
{
    std::vector<fs::path> nodes;
    std::error_code error;
    // With the error code, a /dev that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator("/dev", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("video"))
            nodes.push_back(entry.path());
    }
    // Directory order is arbitrary; sorting keeps the device list stable. Paths compare as text,
    // so video10 comes before video2.
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

}

std::vector<CameraDevice> V4l2Camera::FindDevices()
{
    std::vector<CameraDevice> devices;
    for (const fs::path& node : VideoNodes()) {
        const int fd = v4l2_open(node.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0)
            continue;
        v4l2_capability caps {};
        if (Ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0 && IsCapture(caps))
            devices.push_back({ NameOf(caps, node), FacingOf(fd), SizesOf(fd), HasControl(fd, V4L2_CID_AUTO_FOCUS_START) });
        v4l2_close(fd);
    }
    return devices;
}

V4l2Camera::V4l2Camera()
    : m_devices(FindDevices())
{
}

V4l2Camera::~V4l2Camera() { Stop(); }

AccessStatus V4l2Camera::Access() const { return m_devices.empty() ? AccessStatus::Denied : AccessStatus::Authorised; }

void V4l2Camera::RequestAccess(std::function<void(AccessStatus)> answer)
{
    // Scans again, so a device plugged in since the last scan appears in Devices and can change
    // the answer.
    m_devices = FindDevices();
    if (answer)
        answer(Access());
}

bool V4l2Camera::Start(const std::string& deviceName, CameraResolution size, int framesPerSecond)
{
    // Closes first, so a failed Start leaves no camera running.
    Stop();
    for (const fs::path& node : VideoNodes()) {
        // O_NONBLOCK lets the reads in TakeFrame return EAGAIN when no frame is ready, instead of
        // holding up the main thread.
        const int fd = v4l2_open(node.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0)
            continue;
        v4l2_capability caps {};
        if (Ioctl(fd, VIDIOC_QUERYCAP, &caps) != 0 || !IsCapture(caps) || NameOf(caps, node) != deviceName) {
            v4l2_close(fd);
            continue;
        }
        v4l2_format format {};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // Raised to at least 1 before the cast, since a negative int would become a huge unsigned
        // width.
        format.fmt.pix.width = uint32_t(std::max(1, size.width));
        format.fmt.pix.height = uint32_t(std::max(1, size.height));
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        // The driver may accept the call and still change the format, so the pixel format is
        // checked in its reply. The width and height kept below come from that reply too, not from
        // the wish.
        if (Ioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
            LogSink::Write(LogLevel::Error, "Camera " + deviceName + " gives no RGB frames: " + std::strerror(errno));
            v4l2_close(fd);
            return false;
        }
        v4l2_streamparm rate {};
        rate.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The time per frame as a fraction of a second: 30 frames per second become 1/30.
        rate.parm.capture.timeperframe = { 1, uint32_t(std::max(1, framesPerSecond)) };
        static_cast<void>(Ioctl(fd, VIDIOC_S_PARM, &rate)); // a wish: the device keeps its own rate if it must
        m_fd = fd;
        m_openPath = node;
        m_width = int(format.fmt.pix.width);
        m_height = int(format.fmt.pix.height);
        m_focusPointSupported = HasControl(fd, V4L2_CID_AUTO_FOCUS_START);
        m_playing = true;
        return true;
    }
    LogSink::Write(LogLevel::Error, "Camera " + deviceName + " not found among the video devices");
    return false;
}

void V4l2Camera::Play()
{
    if (m_fd >= 0)
        m_playing = true;
}

void V4l2Camera::Stop()
{
    if (m_fd >= 0)
        v4l2_close(m_fd);
    m_fd = -1;
    m_playing = false;
}

bool V4l2Camera::TakeFrame(CameraFrame& frame)
{
    if (m_fd < 0 || !m_playing)
        return false;
    // One whole RGB frame: 1280 by 720 takes 2,764,800 bytes. A read of any other length is not
    // used.
    const size_t bytes = size_t(m_width) * size_t(m_height) * 3;
    std::vector<uint8_t> rgb(bytes);
    // Stays true once a pass has filled `frame`, so a later read that finds nothing still leaves
    // that frame to return. The limit of four reads bounds the time spent here.
    bool got = false;
    // Drain what is ready: only the newest frame is shown.
    for (int i = 0; i < 4; ++i) {
        const ssize_t read = v4l2_read(m_fd, rgb.data(), bytes);
        if (read != ssize_t(bytes)) {
            if (read < 0 && errno != EAGAIN && errno != EINTR)
                LogSink::Write(LogLevel::Warning, "Camera " + m_openPath.string() + " read failed: " + std::strerror(errno));
            break;
        }
        got = true;
        frame.width = m_width;
        frame.height = m_height;
        frame.rgba.resize(size_t(m_width) * size_t(m_height) * 4);
        // Pixel 2 goes from bytes 6 to 8 into bytes 8 to 10, and byte 11 gets 255 for full
        // opacity.
        for (size_t p = 0, q = 0; p < bytes; p += 3, q += 4) {
            frame.rgba[q] = rgb[p];
            frame.rgba[q + 1] = rgb[p + 1];
            frame.rgba[q + 2] = rgb[p + 2];
            frame.rgba[q + 3] = 255;
        }
        frame.rotationAngle = 0;
        frame.verticallyMirrored = false;
    }
    return got;
}

bool V4l2Camera::SetFocusPoint(float, float)
{
    if (m_fd < 0 || !m_focusPointSupported)
        return false;
    v4l2_control control {};
    control.id = V4L2_CID_AUTO_FOCUS_START;
    control.value = 1;
    // True means that the device accepted the start of a focus run, not that it has found focus.
    return Ioctl(m_fd, VIDIOC_S_CTRL, &control) == 0;
}

}
