/*
 * Decides whether a font is drawn larger by comparing its full name, exactly and case-sensitively,
 * with a short list; any other spelling gives false.
 */
#include "Scripts/Tools/Restriction/ResultRenderRestriction.h"

#include <algorithm>

namespace Corvane::Scripts::Tools {

bool ResultRenderRestriction::IsCurrentFontNeedingSizeScaleUp() const
{
    return IsFontNeedingSizeScaleUp(AlphabetLanguageDictionary.GetActiveFontCompleteName());
}

bool ResultRenderRestriction::IsFontNeedingSizeScaleUp(const std::string& font) const
{
    return std::find(fontNeedingSizeScaleUp.begin(), fontNeedingSizeScaleUp.end(), font) != fontNeedingSizeScaleUp.end();
}

}
