/*
 * Builds the tip a page shows from its laid-out entry; title and text are copied as keys, not yet
 * translated.
 */
#include "Scripts/Tools/NewFeature/NewFeaturesFactory.h"

namespace Corvane::Scripts::Tools::NewFeature {

NewFeature NewFeaturesFactory::CreateNewFeature(const NewFeatureScriptable& feature, Engine::GameObject* animation)
{
    NewFeature made;
    made.title = feature.title;
    made.tipsContent = feature.tipsContent;
    made.iconButton = feature.iconButton;
    made.tipsAnimation = animation;
    return made;
}

}
