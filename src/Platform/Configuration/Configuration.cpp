/*
 * Merges settings from JSON files and the environment into one list of key and text pairs. Load
 * passes each file to ReadFile, where Set replaces a known key in place or adds a new one at the
 * end. Later sources therefore win, while a key keeps its first position and appears only once.
 */
#include "Platform/Configuration/Configuration.h"

#include "Platform/Json/JsonParse.h"
#include "Platform/Log/LogSink.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Platform {

Configuration Configuration::Load(const std::filesystem::path& packagedFile, const AppIdentity& identity,
    const EnvironmentLookup& environment)
{
    Configuration configuration;
    configuration.ReadFile(packagedFile);
    if (auto overrideFile = environment(identity.environmentPrefix + "CONFIG"); overrideFile && !overrideFile->empty())
        configuration.ReadFile(*overrideFile);
    // Runs after both files, as it only visits keys already in the list. An empty text from the
    // lookup still replaces the value.
    for (auto& [key, value] : configuration.m_values) {
        if (auto fromEnvironment = environment(identity.VariableFor(key)))
            value = *fromEnvironment;
    }
    return configuration;
}

bool Configuration::Has(const std::string& key) const
{
    return std::any_of(m_values.begin(), m_values.end(), [&](const auto& entry) { return entry.first == key; });
}

std::string Configuration::GetString(const std::string& key, const std::string& fallback) const
{
    for (const auto& [name, value] : m_values) {
        if (name == key)
            return value;
    }
    return fallback;
}

std::vector<std::string> Configuration::Keys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_values)
        keys.push_back(entry.first);
    return keys;
}

void Configuration::Set(const std::string& key, const std::string& value)
{
    for (auto& entry : m_values) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_values.emplace_back(key, value);
}

bool Configuration::ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogSink::Write(LogLevel::Error, "Configuration: cannot read " + file.string());
        return false;
    }
    std::string text { std::istreambuf_iterator<char>(in), {} };
    auto json = JsonParse::TryParseObject(text);
    // Parsing is complete before the first Set, so a broken file leaves the earlier values
    // untouched.
    if (!json) {
        LogSink::Write(LogLevel::Error, "Configuration: " + file.string() + " is not a JSON object; it is ignored");
        return false;
    }
    // Strings are stored without their JSON quotes; other values keep their JSON form, so 30 is
    // stored as the text 30 and null as the text null.
    for (const auto& [key, value] : json->items())
        Set(key, value.is_string() ? value.get<std::string>() : value.dump());
    return true;
}

}
