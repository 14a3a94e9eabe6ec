/*
 * Turns two macros set by the build into functions, and stops compilation when either one is
 * undefined.
 */
#include "Scripts/Tools/AppVersion/BuildVersion.h"

#if !defined(QUILBO_APP_VERSION) || !defined(QUILBO_BUILD_NUMBER)
#error "the build defines QUILBO_APP_VERSION and QUILBO_BUILD_NUMBER from the project version"
#endif

namespace Corvane::Scripts::Tools::AppVersion {

std::string BuildVersion::Version() { return QUILBO_APP_VERSION; }
int BuildVersion::BuildNumber() { return QUILBO_BUILD_NUMBER; }

}
