#pragma once
// The rich-text tags of a text element, and the escape that keeps outside text from ever being read as tags.
//
// Tags (names in any letter case, values bare or in double or single quotes):
//   <font="Folder\Asset"> </font>   <size=N%> <size=N> </size>   <color=#RRGGBB[AA]> </color>
//   <voffset=N> <voffset=Nem> </voffset>   <b> </b>   <u> </u>   <br>   <link="id"> </link>
//   <style=name:#RRGGBB> </style>   annotations for later code; they draw nothing
// Closing tags return to the state before the matching opening tag; a closing tag with nothing open does nothing.
// A "<" that starts no such tag is shown as written, and so is the rest of what follows it.
//
// Escape(outside) turns every "<" into EscapedLessThan, one code point for one, so positions do not move; the
// element shows EscapedLessThan as "<". Unescape gives the outside text back.

#include "Engine/Text/ParsedText.h"
#include "Engine/Text/TextStyle.h"

#include <string>
#include <string_view>

namespace Engine {

class RichText {
public:
    static constexpr char32_t EscapedLessThan = 0xE03C;

    static ParsedText Parse(std::string_view source, TextMarkup markup = TextMarkup::Rich);
    static std::string Escape(std::string_view outside);
    static std::string Unescape(std::string_view escaped);
    // The text shown for source, as UTF-8.
    static std::string ShownText(std::string_view source, TextMarkup markup = TextMarkup::Rich);
};

}
