/*
 * Encodes photos as JPEG and writes each to a new, time-stamped file in the gallery folder. The
 * folder is made when access is requested or a photo is saved, while Access only looks and creates
 * nothing. SavePhoto does not ask Access first; it finds out by making the folder and opening the
 * file. Its failures are logged and give no path.
 */
#include "Platform/Gallery/PicturesGallery.h"

#include "Platform/Jpeg/JpegEncoder.h"
#include "Platform/Log/LogSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

// An empty `now` is replaced by the system clock, so SavePhoto can call m_now without testing it.
PicturesGallery::PicturesGallery(fs::path folder, std::string filePrefix, std::function<std::time_t()> now)
    : m_folder(std::move(folder))
    , m_prefix(std::move(filePrefix))
    , m_now(now ? std::move(now) : [] { return std::time(nullptr); })
{
}

bool PicturesGallery::MakeFolder() const
{
    std::error_code error;
    if (fs::is_directory(m_folder, error))
        return true;
    fs::create_directories(m_folder, error);
    if (error) {
        LogSink::Write(LogLevel::Error, "Gallery: cannot make " + m_folder.string() + ": " + error.message());
        return false;
    }
    return true;
}

AccessStatus PicturesGallery::Access() const
{
    std::error_code error;
    if (fs::is_directory(m_folder, error))
        return ::access(m_folder.c_str(), W_OK) == 0 ? AccessStatus::Authorised : AccessStatus::Denied;
    // Not made yet: granted when its nearest existing parent can take it.
    fs::path parent = m_folder.parent_path();
    // For "/home/u/Pictures/app" with no Pictures folder yet, this stops at "/home/u". The root is
    // its own parent, so the last comparison ends the climb there.
    while (!parent.empty() && !fs::exists(parent, error) && parent != parent.parent_path())
        parent = parent.parent_path();
    return !parent.empty() && ::access(parent.c_str(), W_OK) == 0 ? AccessStatus::Authorised : AccessStatus::Denied;
}

void PicturesGallery::RequestAccess(std::function<void(AccessStatus)> answer)
{
    // Making the folder first means that the status is about the folder itself, not about a
    // parent. This happens even when no callback was given.
    const AccessStatus status = MakeFolder() ? Access() : AccessStatus::Denied;
    if (answer)
        answer(status);
}

std::optional<fs::path> PicturesGallery::SavePhoto(const std::vector<uint8_t>& rgba, int width, int height, RowOrder order)
{
    // Encoded before the disk is touched, so a picture that cannot be encoded leaves neither a
    // folder nor a file behind.
    auto jpeg = JpegEncoder::EncodeRgba(rgba, width, height, order, kJpegQuality);
    if (!jpeg) {
        LogSink::Write(LogLevel::Error, "Gallery: a photo of " + std::to_string(width) + " x " + std::to_string(height) + " could not be encoded");
        return std::nullopt;
    }
    if (!MakeFolder())
        return std::nullopt;
    const std::time_t now = m_now();
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // The first attempt has no suffix, the second adds "-2", and after "-999" the search gives up.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path file = m_folder / (m_prefix + "_" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "") + ".jpg");
        // O_EXCL: a name taken meanwhile is never written over.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name is worth another attempt; other errors, such as a missing
            // permission, end the save at once.
            if (errno == EEXIST)
                continue;
            LogSink::Write(LogLevel::Error, "Gallery: cannot write " + file.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        size_t written = 0;
        while (written < jpeg->size()) {
            const ssize_t n = ::write(fd, jpeg->data() + written, jpeg->size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            // write may take only part of the data, so the next round continues after the bytes
            // already written.
            written += size_t(n);
        }
        // Some file systems report a failed write only at close, so its result counts as part of
        // the save.
        const bool closed = ::close(fd) == 0;
        if (written != jpeg->size() || !closed) {
            LogSink::Write(LogLevel::Error, "Gallery: " + file.string() + " could not be written whole");
            std::error_code ignored;
            // Removes the incomplete picture, so that a path is returned only for a file written
            // whole.
            fs::remove(file, ignored);
            return std::nullopt;
        }
        return file;
    }
    LogSink::Write(LogLevel::Error, "Gallery: no free name for a photo in " + m_folder.string());
    return std::nullopt;
}

}
