/*
 * Builds each event or user property as a JSON record stamped with the UTC time and passes it to
 * Write, the one place that touches the log and the file.
 */
#include "Scripts/AnalyticsJournal.h"

#include "Engine/Core/Debug.h"
#include "Platform/Files/RotatingFile.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"

#include <chrono>
#include <ctime>

namespace Corvane::Scripts {

namespace {

std::string UtcNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc {};
    gmtime_r(&now, &utc);
    // The stamp takes 20 characters plus the terminating null, so 32 bytes hold it.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}

AnalyticsJournal::AnalyticsJournal() = default;
// Defined here, where RotatingFile is a complete type: the unique_ptr member cannot delete it from
// the header's forward declaration.
AnalyticsJournal::~AnalyticsJournal() = default;

void AnalyticsJournal::RecordEvent(const std::string& name, const nlohmann::ordered_json& parameters)
{
    // An ordered_json keeps insertion order, so each line starts with its time.
    nlohmann::ordered_json record { { "time", UtcNow() }, { "event", name } };
    if (!parameters.empty())
        record["parameters"] = parameters;
    Write(std::move(record));
}

void AnalyticsJournal::RecordUserProperty(const std::string& name, const std::string& value)
{
    Write({ { "time", UtcNow() }, { "userProperty", name }, { "value", value } });
}

void AnalyticsJournal::Write(nlohmann::ordered_json record)
{
    // Values come from the reader's settings and texts: never let a bad byte throw here.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Engine::Debug::Log("[analytics] {0}", line);
    // Created once, then kept for later records.
    if (!m_file)
        m_file = std::make_unique<Platform::RotatingFile>(Platform::PlatformServices::Folders().DataFolder() / kFileName, kMaxBytes, kKeptFiles);
    m_file->AppendLine(line);
}

}
