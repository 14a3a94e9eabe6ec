#pragma once
// The line gradients the reader can choose, under the names the settings popup's buttons pass ("Red", "Pink").

#include "Scripts/Tools/Rendering/CustomGradiantScriptableObject.h"

#include <vector>

namespace Corvane::Scripts::Tools::Rendering {

class AppGradientAssets {
public:
    static std::vector<::Corvane::UI::CustomGradiant::CustomGradiantScriptableObject> Build();
};

}
