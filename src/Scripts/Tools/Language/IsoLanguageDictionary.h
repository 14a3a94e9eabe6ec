#pragma once
// The table of the languages the app knows, keyed by CompleteName (the last row by "N/A"). Built once, on first
// use; read-only afterwards.

#include "Scripts/Tools/Language/ISOLanguage.h"
#include "Scripts/Tools/Language/OrderedDictionary.h"

#include <string>

namespace Corvane::Scripts::Tools::Language {

class IsoLanguageDictionary {
public:
    // The 92 rows, in table order.
    static const OrderedDictionary<ISOLanguage>& IsoLanguages();

    // The row under the key. Throws std::out_of_range for a key the table lacks: only table keys reach it.
    const ISOLanguage& GetLanguage(const std::string& dictionaryKey) const;
};

}
