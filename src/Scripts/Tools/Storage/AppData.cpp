/*
 * Turns a setting's declared type text into its enum and refuses a declaration with an unknown
 * one. The lookup returns nothing on a miss, and the constructor's helper turns that into an
 * exception, so no record is built with an unknown type. The label prefix keeps the keys of one
 * build mode apart from another's.
 */
#include "Scripts/Tools/Storage/AppData.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

std::optional<AppDataType> ParseAppDataType(const std::string& text)
{
    if (text == "bool")
        return AppDataType::Bool;
    if (text == "int")
        return AppDataType::Int;
    if (text == "float")
        return AppDataType::Float;
    if (text == "string")
        return AppDataType::String;
    if (text == "date")
        return AppDataType::Date;
    if (text == "json")
        return AppDataType::Json;
    return std::nullopt;
}

namespace {

AppDataType DeclaredType(const std::string& label, const std::string& valueType)
{
    if (auto type = ParseAppDataType(valueType))
        return *type;
    throw std::invalid_argument("the setting " + label + " declares the unknown type \"" + valueType
        + "\"; use bool, int, float, string, date or json");
}

}

// type must stay declared after label and valueType in the class: it is computed from those
// members, because the parameters have been moved from by then.
AppData::AppData(std::string label, std::string valueType, AppDataValue value, bool inPlayerPref, bool inKeychain, bool inWebService)
    : label(std::move(label))
    , valueType(std::move(valueType))
    , type(DeclaredType(this->label, this->valueType))
    , hasTobeSavedInPLayerPref(inPlayerPref)
    , hasTobeSavedInKeychain(inKeychain)
    , hasTobeSavedInWebService(inWebService)
    , value(std::move(value))
{
}

std::string AppData::GetLabelPrefix(BuildModeEnum mode)
{
    switch (mode) {
    case BuildModeEnum::Testing:
        return "testing-";
    case BuildModeEnum::Local:
        return "local-";
    case BuildModeEnum::Prod:
        return "";
    }
    return "";
}

}
