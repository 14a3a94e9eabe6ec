#pragma once
// One declared setting: its label, value type, the stores it lives in and its current value.

#include "Scripts/Tools/Storage/AppDataType.h"
#include "Scripts/Tools/Storage/AppDataValue.h"
#include "Scripts/Tools/Storage/BuildModeEnum.h"

#include <string>

namespace Corvane::Scripts::Tools::Storage {

class AppData {
public:
    // An unknown type text is a declaration error: std::invalid_argument naming the label.
    AppData(std::string label, std::string valueType, AppDataValue value, bool inPlayerPref, bool inKeychain, bool inWebService);

    // "testing-", "local-" or "" (Prod).
    static std::string GetLabelPrefix(BuildModeEnum mode);

    std::string label;
    std::string valueType; // as declared: "bool", "int", "float", "string", "date", "json"
    AppDataType type;      // valueType, parsed once at declaration
    bool hasTobeSavedInPLayerPref = false;
    bool hasTobeSavedInKeychain = false;
    bool hasTobeSavedInWebService = false;
    AppDataValue value;
};

}
