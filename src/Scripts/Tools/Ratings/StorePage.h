#pragma once
// The app's page in an app store, the configuration value "storePageUrl" (empty by default: a desktop build is
// not sold in a store). Opened by the rating prompt and by a push message that names the store.

#include <string>

namespace Corvane::Scripts::Tools::Ratings {

class StorePage {
public:
    // The configured address; empty when none is configured.
    static std::string Url();
    // Opens the page with the system; false (logged) when none is configured or it could not be handed over.
    static bool Open();
};

}
