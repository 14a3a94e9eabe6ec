#pragma once
// The system's share sheet. A shared file is first copied into the sheet's own spool, so the caller may delete its
// file as soon as Share returns while the target application still reads the copy; the spool is emptied when the
// sheet is made (at the next start). Main thread only.

#include "Platform/Share/ShareRequest.h"

namespace Platform {

class IShareSheet {
public:
    virtual ~IShareSheet() = default;

    // Opens the sheet for the request; false (logged) when nothing could be handed over.
    virtual bool Share(const ShareRequest& request) = 0;
};

}
