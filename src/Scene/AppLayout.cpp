#include "Scene/AppLayout.h"

#include "Scene/PagesLayout.h"

namespace Scene {

void BuildAppLayout(const Platform::Configuration& configuration, const LayoutInputs& inputs)
{
    // The pages and their router come first, so the router has read its first-run flags when the app manager
    // makes its opening request in the same first frame.
    BuildPagesLayout();
    BuildManagers(configuration, inputs);
}

}
