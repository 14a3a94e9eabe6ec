#pragma once
// Makes the shown tip from the layout's one: title, text and icon copied, the illustration given; the id stays
// empty.

#include "Scripts/Tools/NewFeature/NewFeature.h"
#include "Scripts/Tools/NewFeature/NewFeatureScriptable.h"

namespace Corvane::Scripts::Tools::NewFeature {

class NewFeaturesFactory {
public:
    static NewFeature CreateNewFeature(const NewFeatureScriptable& feature, Engine::GameObject* animation);
};

}
