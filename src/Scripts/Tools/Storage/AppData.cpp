#include "Scripts/Tools/Storage/AppData.h"

namespace Corvane::Scripts::Tools::Storage {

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
