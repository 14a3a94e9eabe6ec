/*
 * Moves a file into the downloads folder under the first free name, and can show that folder with
 * xdg-open. Move tries a rename for each name variant and turns to CopyExclusive where such a
 * rename cannot work. Both refuse an existing target in the same step that creates the new one, so
 * a file another program makes meanwhile is not overwritten. EEXIST from either leads to the next
 * variant.
 */
#include "Platform/Downloads/FolderDownloads.h"

#include "Platform/Log/LogSink.h"
#include "Platform/Process/ProgramLauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Attempts run from 0 to 999, so the last variant tried carries (999).
constexpr int kMaxVariants = 1000;

// Copies `from` into `to`, which must not exist yet; a partial copy is removed.
bool CopyExclusive(const fs::path& from, const fs::path& to, int& error)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = errno;
        return false;
    }
    // A failure here returns before the unlink below, so a file that already had this name is left
    // alone.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        error = errno;
        ::close(in);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // A write may take fewer bytes than asked: if 40,000 of 65,536 are taken, the next pass
        // sends the other 25,536.
        for (ssize_t done = 0; done < got && ok;) {
            const ssize_t n = ::write(out, buffer + done, size_t(got - done));
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            done += n > 0 ? n : 0;
        }
        if (!ok)
            break;
    }
    // Saved before the files are closed, as close may change errno.
    if (!ok)
        error = errno ? errno : EIO;
    ::close(in);
    // Some file systems report a failed write only at close, so the copy counts as complete only
    // after this.
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        ::unlink(to.c_str());
    return ok;
}

}

FolderDownloads::FolderDownloads(fs::path folder, std::string searchPath, Presence presence)
    : m_folder(std::move(folder))
    , m_searchPath(std::move(searchPath))
    , m_presence(presence)
{
}

std::string FolderDownloads::Variant(const fs::path& name, int attempt)
{
    if (attempt == 0)
        return name.string();
    // The number goes before the last extension only: a.tar.gz becomes a.tar (1).gz.
    return name.stem().string() + " (" + std::to_string(attempt) + ")" + name.extension().string();
}

std::optional<fs::path> FolderDownloads::Move(const fs::path& file)
{
    std::error_code code;
    fs::create_directories(m_folder, code);
    if (!fs::is_directory(m_folder, code)) {
        LogSink::Write(LogLevel::Error, "Downloads: " + m_folder.string() + " is not a folder that can be made");
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kMaxVariants; ++attempt) {
        const fs::path target = m_folder / Variant(file.filename(), attempt);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        int error = errno;
        if (error == EEXIST)
            continue;
        // EXDEV means another file system; EINVAL and ENOSYS can mean that the file system or
        // kernel lacks the no-replace rename.
        if (error == EXDEV || error == EINVAL || error == ENOSYS) {
            // The original is removed only after a complete copy.
            if (CopyExclusive(file, target, error)) {
                ::unlink(file.c_str());
                return target;
            }
            if (error == EEXIST)
                continue;
        }
        LogSink::Write(LogLevel::Error, "Downloads: " + file.filename().string() + " could not be moved into " + m_folder.string() + ": "
                + std::strerror(error));
        return std::nullopt;
    }
    LogSink::Write(LogLevel::Error, "Downloads: no free name for " + file.filename().string() + " in " + m_folder.string());
    return std::nullopt;
}

bool FolderDownloads::Open()
{
    if (m_presence == Presence::Headless) {
        LogSink::Write(LogLevel::Info, "Downloads: headless, the folder " + m_folder.string() + " is not shown");
        return false;
    }
    const auto tool = ProgramLauncher::Find("xdg-open", m_searchPath);
    if (!tool) {
        LogSink::Write(LogLevel::Warning, "Downloads: no xdg-open on PATH to show " + m_folder.string());
        return false;
    }
    return ProgramLauncher::Start({ tool->string(), m_folder.string() });
}

}
