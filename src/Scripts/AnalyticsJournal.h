#pragma once
// Where the desktop's analytics go: one JSON line per event or user property in "analytics.jsonl" in the data
// folder (at most 512 KiB, with two older files "analytics.jsonl.1" and ".2"), and the same at the log's lowest
// level. Nothing leaves the machine. The file is opened at the first record.
//
//   {"time":"2026-12-28T01:50:00Z","event":"OCR","parameters":{"OCRLineCount":3,"OCRWordCount":12}}
//   {"time":"2026-12-28T01:50:00Z","userProperty":"app_language","value":"English"}

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {
class RotatingFile;
}

namespace Corvane::Scripts {

class AnalyticsJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kMaxBytes = 512 * 1024;
    static constexpr int kKeptFiles = 2;

    AnalyticsJournal();
    ~AnalyticsJournal();

    void RecordEvent(const std::string& name, const nlohmann::ordered_json& parameters);
    void RecordUserProperty(const std::string& name, const std::string& value);

private:
    void Write(nlohmann::ordered_json record);

    std::unique_ptr<Platform::RotatingFile> m_file;
};

}
