/*
 * Gives a test its own speech-mark file and undoes the redirection afterwards. The constructor
 * saves the reader's static path and replaces it, and the destructor resets the reader, restores
 * that path and deletes the folder. Because the path is shared static state, nested fixtures have
 * to end in reverse order, as local variables do. No file exists until Write or WriteRaw is
 * called.
 */
#pragma once
// A speech-mark file in a fresh temporary folder, pointed at by AWSPollySpeechMark for the fixture's lifetime.

#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace Tests {

// The type comes last with a default, so { 6, "One" } is a word and only other kinds need naming.
struct WordMarkLine {
    int time = 0;
    std::string value;
    std::string type = "word";
};

class SpeechMarkFile {
public:
    SpeechMarkFile()
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("quilbo-speechmarks-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        m_previousPath = Corvane::Scripts::Tools::Speech::AWSPollySpeechMark::savedFilePath;
        Corvane::Scripts::Tools::Speech::AWSPollySpeechMark::savedFilePath = Path();
    }
    ~SpeechMarkFile()
    {
        using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
        AWSPollySpeechMark::Reset();
        AWSPollySpeechMark::savedFilePath = m_previousPath;
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    std::string Path() const { return (m_folder / "speech.json").string(); }

    void WriteRaw(const std::string& content) const
    {
        // Binary mode keeps line feeds as given on every platform. The stream closes on return, so
        // the content is complete before a read.
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out << content;
    }

    // One line per mark, as the speech service writes them (with the members that are not read).
    static std::string Lines(const std::vector<WordMarkLine>& marks)
    {
        std::string content;
        // Counts bytes, with one separator between marks: "One" spans 0 to 3, the next mark starts
        // at 4.
        int offset = 0;
        for (const auto& mark : marks) {
            std::string escaped;
            for (char c : mark.value) {
                // Only quotes and backslashes are escaped, so content with control characters
                // belongs in WriteRaw.
                if (c == '"' || c == '\\')
                    escaped += '\\';
                escaped += c;
            }
            content += "{\"time\":" + std::to_string(mark.time) + ",\"type\":\"" + mark.type + "\",\"start\":"
                + std::to_string(offset) + ",\"end\":" + std::to_string(offset + static_cast<int>(mark.value.size()))
                + ",\"value\":\"" + escaped + "\"}\n";
            offset += static_cast<int>(mark.value.size()) + 1;
        }
        return content;
    }

    void Write(const std::vector<WordMarkLine>& marks) const { WriteRaw(Lines(marks)); }

private:
    std::filesystem::path m_folder;
    std::string m_previousPath;
};

}
