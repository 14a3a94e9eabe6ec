#pragma once
// The Amazon services' languages: the app's default languages as they are when the object is made, so make it
// only after the language tables are built.

#include "Scripts/Tools/Language/CloudServiceLanguages.h"

namespace Corvane::Scripts::Tools::Language {

class AWSLanguages : public CloudServiceLanguages {
public:
    AWSLanguages();
};

}
