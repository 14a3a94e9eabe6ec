#pragma once
// One declared setting: its label, value type, the stores it lives in and its current value.

#include "Scripts/Tools/Storage/AppDataValue.h"
#include "Scripts/Tools/Storage/BuildModeEnum.h"

#include <string>

namespace Corvane::Scripts::Tools::Storage {

class AppData {
public:
    AppData(std::string label, std::string valueType, AppDataValue value, bool inPlayerPref, bool inKeychain, bool inWebService)
        : label(std::move(label))
        , valueType(std::move(valueType))
        , hasTobeSavedInPLayerPref(inPlayerPref)
        , hasTobeSavedInKeychain(inKeychain)
        , hasTobeSavedInWebService(inWebService)
        , value(std::move(value))
    {
    }

    // "testing-", "local-" or "" (Prod).
    static std::string GetLabelPrefix(BuildModeEnum mode);

    std::string label;
    std::string valueType; // "bool", "int", "float", "string", "date", "json"
    bool hasTobeSavedInPLayerPref = false;
    bool hasTobeSavedInKeychain = false;
    bool hasTobeSavedInWebService = false;
    AppDataValue value;
};

}
