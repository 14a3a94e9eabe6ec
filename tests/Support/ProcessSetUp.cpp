#include "Support/ProcessSetUp.h"

#include "Platform/Services/PlatformServices.h"
#include "Support/TestDoubles.h"

#include <clocale>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
// gcc names AddressSanitizer with a macro, clang (the fuzz build) with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define QUILBO_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILBO_LEAK_CHECKER 1
#endif
#endif
#if defined(QUILBO_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace Tests {

namespace {

// Fontconfig's default configuration is made once per process (Pango's start-up loads it) and keeps a few blocks
// the leak checker cannot trace.
void LoadFontconfigDefaults()
{
#if defined(QUILBO_LEAK_CHECKER)
    __lsan::ScopedDisabler outsideTheLeakChecker;
#endif
    FcInit();
}

// Pango's default font map (the services' page renderer draws with it) caches fonts for the life of the process.
// Registered first, this runs after every static is gone.
void ReleasePangoDefaults() { pango_cairo_font_map_set_default(nullptr); }

}

void ProcessSetUp()
{
    LoadFontconfigDefaults();
    std::atexit(ReleasePangoDefaults);
    std::setlocale(LC_ALL, "C");
    Platform::PlatformServices::SetFallbacks(TestDoubles::Fallbacks());
}

}
