// The rich-text parser: the input is a text element's source, parsed as rich text and as plain text, and the
// escape must give outside text back unchanged.

#include "FuzzTarget.h"

#include "Engine/Text/RichText.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Engine::RichText;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    for (auto markup : { Engine::TextMarkup::Rich, Engine::TextMarkup::Plain }) {
        const Engine::ParsedText parsed = RichText::Parse(source, markup);
        if (parsed.sourceIndexes.size() != parsed.characters.size())
            std::abort(); // one source index per shown character
        (void)RichText::ShownText(source, markup);
    }
    const std::string escaped = RichText::Escape(source);
    if (RichText::Unescape(escaped) != source && source.find("\xEE\x80\xBC") == std::string_view::npos)
        std::abort(); // outside text without the escape's own code point comes back as it was
    (void)RichText::Parse(escaped);
    return 0;
}
