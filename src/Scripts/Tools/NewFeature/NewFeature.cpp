/*
 * Looks up the title and tips through LanguageManager on each call, so no translated text is kept
 * here.
 */
#include "Scripts/Tools/NewFeature/NewFeature.h"

#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::Tools::NewFeature {

std::string NewFeature::getTitle() const { return Translation::LanguageManager::GetText(title); }
std::string NewFeature::getTipsContent() const { return Translation::LanguageManager::GetText(tipsContent); }

}
