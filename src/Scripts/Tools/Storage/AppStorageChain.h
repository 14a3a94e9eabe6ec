/*
 * Owns the three stores and links them in the order in which a request is passed along, starting
 * from chain.
 */
#pragma once

#include "Scripts/Tools/Storage/KeychainHandler.h"
#include "Scripts/Tools/Storage/PlayerPrefHandler.h"
#include "Scripts/Tools/Storage/WebServiceHandler.h"

namespace Corvane::Scripts::Tools::Storage {

// Local preferences -> secure store -> settings service.
class AppStorageChain {
public:
    AppStorageChain()
    {
        playerPrefHandler.setNext(&keychainHandler)->setNext(&webServiceHandler);
        chain = &playerPrefHandler;
    }
    // The links and chain point at this object's own members, so a copy would still lead into the
    // original's stores.
    AppStorageChain(const AppStorageChain&) = delete;
    AppStorageChain& operator=(const AppStorageChain&) = delete;

    PlayerPrefHandler playerPrefHandler;
    KeychainHandler keychainHandler;
    WebServiceHandler webServiceHandler;
    IAppStorageHandler* chain = nullptr;
};

}
