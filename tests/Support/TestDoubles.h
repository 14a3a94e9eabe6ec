#pragma once
// The platform services' test doubles as fallbacks: after each PlatformServices::Reset(), a service a test did not
// install is its double on first use, so no test touches the user's real files by accident.
//   preferences, secure store  in memory
//   folders                    a fresh temporary folder; resources are the source tree's Resources
//   HTTP                       a FakeHttp that answers nothing until scripted
//   clipboard, reachability    in memory, reachable
//   links, notifications       in memory: what would have been opened or shown
//   audio                      MemoryAudioPlayer: the headless output with a journal of calls
//   configuration              the packaged file, without environment overrides
//
//   Platform::PlatformServices::SetFallbacks(Tests::TestDoubles::Fallbacks());

#include "Platform/Services/PlatformServices.h"

namespace Tests {

class TestDoubles {
public:
    // Folders and configuration under the app's own identity, so that tests read the variables the app reads.
    static Platform::PlatformServices::Fallbacks Fallbacks();
};

}
