/*
 * Looks up a secret by name, first in the environment and then in a map filled once from a JSON
 * file. The constructor leaves the map empty when that file is not named, refused or malformed,
 * and Get then has the environment alone. Later changes to the file go unseen.
 */
#include "Platform/Configuration/Secrets.h"

#include "Platform/Files/OwnerOnlyFile.h"
#include "Platform/Json/JsonParse.h"
#include "Platform/Log/LogSink.h"

namespace Platform {

namespace {

constexpr size_t kMaxSecretsFile = 1 << 20;

}

Secrets::Secrets(AppIdentity identity, EnvironmentLookup environment)
    : m_identity(std::move(identity))
    , m_environment(std::move(environment))
{
    // Uses the members, because the parameters have been moved from.
    auto file = m_environment(m_identity.environmentPrefix + "SECRETS_FILE");
    if (!file || file->empty())
        return;
    OwnerOnlyRead read = OwnerOnlyFile::Read(*file, kMaxSecretsFile);
    if (!read.content) {
        LogSink::Write(LogLevel::Error, "Secrets: refusing " + *file + ": " + read.problem);
        return;
    }
    auto json = JsonParse::TryParseObject(*read.content);
    if (!json) {
        LogSink::Write(LogLevel::Error, "Secrets: " + *file + " is not a JSON object; it is ignored");
        return;
    }
    for (const auto& [name, value] : json->items()) {
        // The warning below names the member but not its value, which keeps the secret out of the
        // log.
        if (value.is_string())
            m_fromFile[name] = value.get<std::string>();
        else
            LogSink::Write(LogLevel::Warning, "Secrets: \"" + name + "\" in " + *file + " is not text; it is ignored");
    }
}

std::optional<std::string> Secrets::Get(const std::string& name) const
{
    // An empty variable falls through to the file instead of hiding its value.
    if (auto value = m_environment(m_identity.VariableFor(name)); value && !value->empty())
        return value;
    if (auto found = m_fromFile.find(name); found != m_fromFile.end() && !found->second.empty())
        return found->second;
    return std::nullopt;
}

}
