/*
 * Hands out the table that LanguageStorageDictionnary owns, by reference; the first call may build
 * it.
 */
#include "Scripts/Tools/Language/LanguageStorage.h"

#include "Scripts/Tools/Language/LanguageStorageDictionnary.h"

namespace Corvane::Scripts::Tools::Language {

const std::vector<LanguageStorage>& LanguageStorage::GetDefaultLanguageStorage()
{
    return LanguageStorageDictionnary::GetLanguageStorages();
}

}
