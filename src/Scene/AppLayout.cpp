#include "Scene/AppLayout.h"

namespace Scene {

void BuildAppLayout()
{
}

}
