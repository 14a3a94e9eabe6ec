#pragma once
// Secrets of the build (access keys, passwords, tokens). A secret comes only from
//   1. the environment: <prefix> + its name in upper snake case ("aiFileServerPassword" ->
//      <prefix>AI_FILE_SERVER_PASSWORD), or
//   2. the JSON object file named by <prefix>SECRETS_FILE (member = the name), which must be readable by its owner
//      alone; a file others may read is refused (logged, by path only),
// with the environment prefix of the app's identity.
// Never log, show or store a value taken from here.

#include "Platform/Environment/AppIdentity.h"
#include "Platform/Environment/Environment.h"

#include <map>
#include <optional>
#include <string>

namespace Platform {

class Secrets {
public:
    explicit Secrets(AppIdentity identity, EnvironmentLookup environment = Environment::Process());

    // Nothing when no source holds it (an empty value counts as none).
    std::optional<std::string> Get(const std::string& name) const;

private:
    AppIdentity m_identity;
    EnvironmentLookup m_environment;
    std::map<std::string, std::string> m_fromFile;
};

}
