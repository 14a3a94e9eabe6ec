/*
 * Makes lookup functions over the process environment or a fixed table, and turns camel-case keys
 * into variable names.
 */
#include "Platform/Environment/Environment.h"
#include "Platform/Text/Ascii.h"

#include <cstdlib>

namespace Platform {

EnvironmentLookup Environment::Process()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
}

EnvironmentLookup Environment::FromTable(std::map<std::string, std::string> table)
{
    // The map moves into the closure, so the lookup owns its table and does not depend on the
    // caller's.
    return [table = std::move(table)](const std::string& name) -> std::optional<std::string> {
        auto found = table.find(name);
        if (found == table.end())
            return std::nullopt;
        return found->second;
    };
}

std::string Environment::UpperSnake(const std::string& camelCase)
{
    std::string out;
    for (size_t i = 0; i < camelCase.size(); ++i) {
        const char c = camelCase[i];
        // Only a capital after a non-capital gets an underscore, so a run of capitals stays one
        // word: "serviceURL" gives "SERVICE_URL".
        if (Ascii::IsUpper(c) && i > 0 && !Ascii::IsUpper(camelCase[i - 1]))
            out.push_back('_');
        out.push_back(Ascii::ToUpper(c));
    }
    return out;
}

}
