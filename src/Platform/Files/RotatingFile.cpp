/*
 * Keeps an append stream and a running byte count, and opens the file on the first line, not in
 * the constructor. AppendLine decides before writing whether the line still fits; if not, Rotate
 * closes the stream and shifts the names, and Open starts the next file. A failed write closes the
 * stream, so the next line tries to open it again.
 */
#include "Platform/Files/RotatingFile.h"

#include "Platform/Log/LogSink.h"

namespace Platform {

namespace fs = std::filesystem;

RotatingFile::RotatingFile(fs::path path, std::uintmax_t maxBytes, int keptFiles)
    : m_path(std::move(path))
    , m_maxBytes(maxBytes)
    , m_keptFiles(keptFiles < 0 ? 0 : keptFiles)
{
}

fs::path RotatingFile::OldFile(int n) const { return fs::path(m_path.string() + "." + std::to_string(n)); }

bool RotatingFile::Open()
{
    std::error_code error;
    fs::create_directories(m_path.parent_path(), error);
    m_out.open(m_path, std::ios::binary | std::ios::app);
    if (!m_out) {
        LogSink::Write(LogLevel::Error, "Could not open " + m_path.string() + " to append to it");
        return false;
    }
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write, error);
    // The file may hold lines from an earlier run, so the count starts from its size on disk.
    const auto size = fs::file_size(m_path, error);
    m_size = error ? 0 : size;
    return true;
}

void RotatingFile::Rotate()
{
    m_out.close();
    std::error_code error;
    if (m_keptFiles == 0) {
        fs::remove(m_path, error);
    } else {
        // Goes from the oldest down, so that no rename lands on a file still to be moved. With 3
        // kept: ".3" is removed, ".2" becomes ".3", ".1" becomes ".2", then the current file
        // becomes ".1".
        fs::remove(OldFile(m_keptFiles), error);
        for (int n = m_keptFiles - 1; n >= 1; --n)
            if (fs::exists(OldFile(n), error))
                fs::rename(OldFile(n), OldFile(n + 1), error);
        fs::rename(m_path, OldFile(1), error);
    }
    if (error)
        LogSink::Write(LogLevel::Warning, "Could not rotate " + m_path.string() + ": " + error.message());
    m_size = 0;
}

bool RotatingFile::AppendLine(std::string_view line)
{
    if (!m_out.is_open() && !Open())
        return false;
    const std::uintmax_t added = line.size() + 1;
    // With a bound of 100 and 95 bytes held, a 4-character line adds 5 and stays; one of 5
    // characters would make 101 and rotates. An empty file is not rotated, which lets an overlong
    // line in.
    if (m_size > 0 && m_size + added > m_maxBytes) {
        Rotate();
        if (!Open())
            return false;
    }
    m_out.write(line.data(), static_cast<std::streamsize>(line.size()));
    m_out.put('\n');
    // Flushed for each line, so that a failed write shows in the check below and not at some later
    // line.
    m_out.flush();
    if (!m_out) {
        LogSink::Write(LogLevel::Error, "Could not append to " + m_path.string());
        m_out.close();
        return false;
    }
    m_size += added;
    return true;
}

}
