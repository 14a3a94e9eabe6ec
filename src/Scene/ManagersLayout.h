#pragma once
// The app-wide manager objects, in the creation order start-up relies on: app manager and font loader before the
// start-up object, the reachability watcher (with the push-message manager) after it.

#include <string>
#include <vector>

namespace Platform {
class Configuration;
}

namespace Scene {

struct LayoutInputs {
    std::vector<std::string> sharedFiles; // files handed to the app on its command line
};

void BuildManagers(const Platform::Configuration& configuration, const LayoutInputs& inputs);

}
