#pragma once
// Settings by key for callers that must go on whatever happens: a key no record bears ("No data found with
// key : ..."), a value that does not convert, or no store yet. A read then gives the caller's fallback and a save
// gives false; nothing is thrown. Each failure is logged with its key once per store, so a caller run every frame
// logs it once. Without a store nothing is logged: start-up reports that step itself. Main thread only.
//
//   bool handwritten = SettingsAccess::TryGetBool("HandWrittenMode");
//   SettingsAccess::TrySave("sourceLanguageCode", "en");

#include "Scripts/Tools/Storage/AppDataValue.h"

#include <cstdint>
#include <string>

namespace Corvane::Scripts::Tools::Storage {

class SettingsAccess {
public:
    static std::string TryGetString(const std::string& key, const std::string& fallback = {});
    static bool TryGetBool(const std::string& key, bool fallback = false);
    static int32_t TryGetInt(const std::string& key, int32_t fallback = 0);

    // EditAppData: memory and every store the record names. True when it went through.
    static bool TrySave(const std::string& key, AppDataValue value);
    // Text literals are texts, never bools.
    template<size_t N>
    static bool TrySave(const std::string& key, const char (&value)[N]) { return TrySave(key, AppDataValue(std::string(value))); }
};

}
