/*
 * Lowers one code point, by plain arithmetic for ASCII and through GLib otherwise.
 */
#include "Engine/Text/CharacterCase.h"

#include <glib.h>

namespace Engine {

char32_t CharacterCase::ToLower(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return static_cast<char32_t>(g_unichar_tolower(static_cast<gunichar>(c)));
}

}
