/*
 * Plays a picture file as a camera. Picture decodes the file at most once and keeps the outcome,
 * on which the other methods rely. Start and Play mark a frame as due; TakeFrame hands it out and
 * clears the mark, so a polling caller gets it once.
 */
#include "Platform/Camera/FileCamera.h"

#include "Platform/Image/ImageDecoder.h"
#include "Platform/Log/LogSink.h"

namespace Platform {

FileCamera::FileCamera(std::filesystem::path picture)
    : m_path(std::move(picture))
{
}

const CameraFrame* FileCamera::Picture() const
{
    if (!m_decoded) {
        // Set before decoding, so that a failure is remembered too: the file is not tried again,
        // even if it appears later.
        m_decoded = true;
        auto image = ImageDecoder::DecodeFile(m_path.string(), RowOrder::TopDown);
        if (!image) {
            LogSink::Write(LogLevel::Error, "File camera: " + m_path.string() + " gives no picture: " + image.Error());
        } else {
            CameraFrame frame;
            frame.width = image.Value().width;
            frame.height = image.Value().height;
            frame.rgba = std::move(image.Value().rgba);
            m_picture = std::move(frame);
        }
    }
    return m_picture ? &*m_picture : nullptr;
}

std::vector<CameraDevice> FileCamera::Devices() const
{
    const CameraFrame* picture = Picture();
    if (!picture)
        return {};
    return { CameraDevice { m_path.filename().string(), CameraFacing::Back, { { picture->width, picture->height } }, false } };
}

AccessStatus FileCamera::Access() const { return Picture() ? AccessStatus::Authorised : AccessStatus::Denied; }

// Calls answer before returning, as there is no user to wait for.
void FileCamera::RequestAccess(std::function<void(AccessStatus)> answer)
{
    if (answer)
        answer(Access());
}

// Device name, size and rate are ignored; the frame has the picture's own size. Unlike Play, a
// Start while already playing makes the frame due again.
bool FileCamera::Start(const std::string&, CameraResolution, int)
{
    if (!Picture())
        return false;
    m_playing = true;
    m_frameDue = true;
    return true;
}

void FileCamera::Play()
{
    if (!m_playing && Picture()) {
        m_playing = true;
        m_frameDue = true;
    }
}

void FileCamera::Stop()
{
    m_playing = false;
    m_frameDue = false;
}

bool FileCamera::TakeFrame(CameraFrame& frame)
{
    if (!m_playing || !m_frameDue || !Picture())
        return false;
    m_frameDue = false;
    // Copied, not moved, because a later Start or Play delivers the same picture again.
    frame = *m_picture;
    return true;
}

}
