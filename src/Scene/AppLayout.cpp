#include "Scene/AppLayout.h"

namespace Scene {

void BuildAppLayout(const Platform::Configuration& configuration, const LayoutInputs& inputs)
{
    BuildManagers(configuration, inputs);
}

}
