#pragma once
// A code-and-name pair handed to the recognition services.

#include <string>

namespace Corvane::Scripts::Tools::Language {

class Language {
public:
    std::string Code;
    std::string Name;
};

}
