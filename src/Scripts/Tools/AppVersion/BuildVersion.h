#pragma once
// The version this build was made as: the project version of the build (CMakeLists.txt), major.minor.patch, and
// its fourth part, the build number.

#include <string>

namespace Corvane::Scripts::Tools::AppVersion {

class BuildVersion {
public:
    static std::string Version();
    static int BuildNumber();
};

}
