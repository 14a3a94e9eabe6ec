/*
 * Fills the inherited language list on construction from QuilboLanguage's default languages.
 */
#include "Scripts/Tools/Language/AWSLanguages.h"

#include "Scripts/Tools/Language/QuilboLanguage.h"

namespace Corvane::Scripts::Tools::Language {

AWSLanguages::AWSLanguages()
{
    availableLanguages = QuilboLanguage::GetDefaultLanguages();
}

}
