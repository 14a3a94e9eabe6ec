#pragma once
// Builds the whole layout of the app into the current runtime's scene.

#include "Scene/ManagersLayout.h"

namespace Scene {

void BuildAppLayout(const Platform::Configuration& configuration, const LayoutInputs& inputs);

}
