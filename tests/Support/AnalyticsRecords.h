#pragma once
// The analytics journal of the data folder in use, as the tests read it: every record, oldest first, without its
// time; or only the events and user properties named.
//
//     EXPECT_EQ(Tests::AnalyticsEvents(), (std::vector<std::string> { R"({"event":"TextToSpeech"})" }));

#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/AnalyticsJournal.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace Tests {

// Each record as compact JSON text without its "time".
inline std::vector<std::string> AnalyticsRecords()
{
    std::vector<std::string> records;
    std::ifstream in(Platform::PlatformServices::Folders().DataFolder() / Corvane::Scripts::AnalyticsJournal::kFileName);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::ordered_json::parse(line, nullptr, false);
        if (record.is_discarded()) {
            records.push_back("unreadable: " + line);
            continue;
        }
        record.erase("time");
        records.push_back(record.dump());
    }
    return records;
}

// The records of events only, app-open left out (it comes with every network start).
inline std::vector<std::string> AnalyticsEvents()
{
    std::vector<std::string> events;
    for (const std::string& record : AnalyticsRecords())
        if (record.starts_with(R"({"event")") && record != R"({"event":"app_open"})")
            events.push_back(record);
    return events;
}

}
