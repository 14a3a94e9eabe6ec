#pragma once
// Builds the whole page layout of the app into the current runtime's scene.

namespace Scene {

void BuildAppLayout();

}
