#include "Support/ProcessSetUp.h"

#include "Platform/Services/PlatformServices.h"
#include "Support/LeakChecker.h"
#include "Support/TestDoubles.h"

#include <clocale>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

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
