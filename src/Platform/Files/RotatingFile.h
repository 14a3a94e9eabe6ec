#pragma once
// Appends whole lines to a file that stays under a size bound: when a line would take the file past `maxBytes`,
// the file becomes "<name>.1" first (an older "<name>.1" becomes "<name>.2", and so on up to `keptFiles` old files;
// the oldest is dropped). A line longer than the bound is still written whole, to a fresh file. The file is made
// owner-only. Main thread only.
//
//     RotatingFile journal(dataFolder / "analytics.jsonl", 512 * 1024, 2);
//     journal.AppendLine(R"({"event":"OCR"})");

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Platform {

class RotatingFile {
public:
    RotatingFile(std::filesystem::path path, std::uintmax_t maxBytes, int keptFiles);

    // False (logged) when the line could not be written.
    bool AppendLine(std::string_view line);

    const std::filesystem::path& path() const { return m_path; }
    // The n-th old file (1 = the most recent).
    std::filesystem::path OldFile(int n) const;

private:
    bool Open();
    void Rotate();

    std::filesystem::path m_path;
    std::uintmax_t m_maxBytes = 0;
    int m_keptFiles = 0;
    std::ofstream m_out;
    std::uintmax_t m_size = 0;
};

}
