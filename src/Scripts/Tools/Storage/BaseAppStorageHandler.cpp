/*
 * Passes each storage operation to the next link with the same record and label, and ends quietly
 * at the last link, where `next` is null.
 */
#include "Scripts/Tools/Storage/BaseAppStorageHandler.h"

namespace Corvane::Scripts::Tools::Storage {

void BaseAppStorageHandler::Initialize(AppData& appData, const std::string& label)
{
    if (next)
        next->Initialize(appData, label);
}

void BaseAppStorageHandler::LoadAppData(AppData& appData, const std::string& label)
{
    if (next)
        next->LoadAppData(appData, label);
}

void BaseAppStorageHandler::SaveData(AppData& appData, const std::string& label)
{
    if (next)
        next->SaveData(appData, label);
}

}
