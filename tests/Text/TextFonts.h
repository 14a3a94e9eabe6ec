/*
 * Gives the text tests one shared font registry, filled on the first call to Registry() and reused
 * for the rest of the process. Tests name fonts by the constants, whose single backslash matches
 * the one in font tags. A font that a test adds stays registered for the tests that run after it.
 */
#pragma once
// Real fonts from the Debian packages, registered once for every text test under the names the tables use.

#include "Engine/Text/FontRegistry.h"

#include <string>

namespace Tests {

struct TextFonts {
    static constexpr const char* Andika = "Andika\\Andika";
    static constexpr const char* DejaVu = "DejaVu\\DejaVuSans";
    static constexpr const char* Quicksand = "\\QuickSand";
    static constexpr const char* Arabic = "NotoSans\\NotoSansArabic-Regular";
    static constexpr const char* Hebrew = "NotoSans\\NotoSansHebrew-Regular";
    static constexpr const char* Thai = "NotoSans\\NotoSansThai-Regular";
    static constexpr const char* Japanese = "NotoSans\\NotoSansCJKjp-Regular";

    static Engine::FontRegistry& Registry()
    {
        static Engine::FontRegistry registry;
        // Initialised after registry, which the lambda can use without a capture because it is
        // static. &= does not short-circuit, so one Add that returns false does not keep the later
        // fonts from being registered.
        static bool registered = [] {
            bool ok = true;
            ok &= registry.Add(Andika, "/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
            ok &= registry.Add(DejaVu, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
            ok &= registry.Add(Quicksand, "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf");
            ok &= registry.Add(Arabic, "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf");
            ok &= registry.Add(Hebrew, "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf");
            ok &= registry.Add(Thai, "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf");
            ok &= registry.Add(Japanese, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0);
            return ok;
        }();
        (void)registered;
        return registry;
    }
};

}
