/*
 * Puts the app's prefix straight before the upper-snake key, with no separator between.
 */
#include "Platform/Environment/AppIdentity.h"

#include "Platform/Environment/Environment.h"

namespace Platform {

std::string AppIdentity::VariableFor(const std::string& key) const { return environmentPrefix + Environment::UpperSnake(key); }

}
