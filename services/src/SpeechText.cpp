/*
 * Reads a request's text, plain or SSML, into runs of one speaking rate and a parallel list of
 * characters with their byte ranges. A Reader walks the input once and passes each character
 * through Add, which keeps the two in step. For SSML, ReadSsml finds the tags, entities and text,
 * while Tag keeps the stacks of open elements and rates. The first fault ends the reading and is
 * kept as the message.
 */
#include "SpeechText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace QuilboServices {

namespace {

// The rate of text outside any prosody element, and the 100% that percentages are taken of.
constexpr int kNormalRate = 175;

void AppendUtf8(std::string& out, char32_t cp)
{
    // Each further byte carries six bits under the mark 10. U+00E9 takes two bytes: 0xC0 | 3 is
    // C3, and 0x80 | 0x29 is A9.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// One UTF-8 sequence at i; nothing for a broken one.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length; 0 stands for a byte that cannot start a sequence,
    // such as a stray continuation byte. The caller must pass an i inside the text.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return std::nullopt;
    // Masks off the length bits: for a lead of E2 the length is 3, the mask 0x0F, and 2 is left.
    char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // i moves on only after the whole sequence has passed, so it still points at the start of a
    // broken one.
    i += length;
    return cp;
}

std::optional<int> RateOf(std::string value)
{
    static const std::pair<const char*, int> words[] = {
        { "x-slow", 110 }, { "slow", 140 }, { "medium", kNormalRate }, { "fast", 230 }, { "x-fast", 300 } };
    for (const auto& [word, rate] : words) {
        if (value == word)
            return rate;
    }
    // A lone "%" has no number, and an empty value must not reach back().
    if (value.size() < 2 || value.back() != '%')
        return std::nullopt;
    int percent = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size() - 1, percent);
    // The number must fill everything before the percent sign, so "50x%" is refused, as is "+10%",
    // since from_chars takes no plus sign.
    if (error != std::errc() || end != value.data() + value.size() - 1 || percent < 20 || percent > 200)
        return std::nullopt;
    // Whole-number division rounds down: 150% gives 262, and the limits of 20% and 200% give 35
    // and 350.
    return kNormalRate * percent / 100;
}

class Reader {
public:
    Reader(std::string_view input, SpeechText& out)
        : input(input)
        , out(out)
    {
    }

    void ReadText()
    {
        for (std::size_t i = 0; i < input.size();) {
            // NextCodePoint moves i past the character, so its start is kept here for the byte
            // range.
            std::size_t at = i;
            auto cp = NextCodePoint(input, i);
            if (!cp)
                return Fail("the text is not valid UTF-8");
            Add(*cp, at, i, Billing::Billed);
        }
    }

    void ReadSsml()
    {
        // The names of the elements now open, outermost first. Tag pushes and pops them, and a
        // closing tag must match the last.
        std::vector<std::string> open;
        // One rate for each open prosody element above the normal rate at the bottom, so back() is
        // valid after the last prosody closes.
        std::vector<int> rates { kNormalRate };
        bool rootClosed = false;
        std::size_t i = 0;
        while (i < input.size() && out.fault.empty()) {
            char c = input[i];
            if (c == '<') {
                std::size_t close = input.find('>', i);
                if (close == std::string_view::npos)
                    return Fail("a tag is not closed");
                std::string_view tag = input.substr(i + 1, close - i - 1);
                std::size_t start = i;
                i = close + 1;
                // An XML declaration is skipped only at the very first byte; anywhere else it is
                // refused like other unknown markup.
                if (tag.starts_with("?xml") && start == 0 && tag.ends_with('?'))
                    continue;
                if (tag.starts_with("!--")) {
                    // The '>' found above may lie inside the comment, as in "<!-- a > b -->", so
                    // the real end is searched for anew, from behind the opening "<!--". Comments
                    // are handled before the rootClosed check and may therefore follow </speak>.
                    std::size_t end = input.find("-->", start + 4);
                    if (end == std::string_view::npos)
                        return Fail("a comment is not closed");
                    i = end + 3;
                    continue;
                }
                if (rootClosed)
                    return Fail("nothing may follow </speak>");
                Tag(tag, start, open, rates, rootClosed);
            } else if (c == '&') {
                std::size_t end = input.find(';', i);
                if (end == std::string_view::npos || open.empty())
                    return Fail("an entity is not closed or stands outside <speak>");
                auto cp = Entity(input.substr(i + 1, end - i - 1));
                if (!cp)
                    return Fail("unknown entity &" + std::string(input.substr(i + 1, end - i - 1)) + ";");
                // An entity is one character spanning all its bytes: in "<speak>&amp;" the '&'
                // covers bytes 7 to 12 and is billed once.
                Add(*cp, i, end + 1, Billing::Billed);
                i = end + 1;
            } else {
                std::size_t at = i;
                auto cp = NextCodePoint(input, i);
                if (!cp)
                    return Fail("the text is not valid UTF-8");
                // White space around the root element is allowed but dropped: it adds no character
                // and is not billed.
                bool space = *cp == ' ' || *cp == '\n' || *cp == '\r' || *cp == '\t';
                if (open.empty() && !space)
                    return Fail("text stands outside <speak>");
                if (!open.empty())
                    Add(*cp, at, i, Billing::Billed);
            }
        }
        // With no element open and the root never closed, no <speak> was opened; otherwise the
        // innermost open element is named.
        if (out.fault.empty() && !rootClosed)
            Fail(open.empty() ? "the text has no <speak> element" : "<" + open.back() + "> is not closed");
    }

private:
    // Separators put in for markup are free; characters and entities of the text are billed.
    enum class Billing { Billed, Free };

    void Fail(std::string message)
    {
        // The first fault wins. A fault that is not empty is what stops the loop in ReadSsml after
        // Tag returns.
        if (out.fault.empty())
            out.fault = std::move(message);
    }

    void StartRun(int rate)
    {
        // A change to the same rate goes on in the current run, so the synthesiser's text is not
        // split needlessly.
        if (!out.runs.empty() && out.runs.back().wordsPerMinute == rate)
            return;
        // A run without text yet just takes the new rate: two prosody tags in a row, slow then
        // fast, leave one run at 230. A run opened by a last </prosody> may stay empty.
        if (!out.runs.empty() && out.runs.back().text.empty()) {
            out.runs.back().wordsPerMinute = rate;
            return;
        }
        out.runs.push_back({ {}, rate, out.characters.size() });
    }

    void Add(char32_t cp, std::size_t byteStart, std::size_t byteEnd, Billing billing)
    {
        // The first run is opened by the first character, unless a prosody tag did so before; an
        // empty text has no runs.
        if (out.runs.empty())
            out.runs.push_back({ {}, kNormalRate, 0 });
        // Text and characters must grow together, as a run's firstCharacter is an index into
        // characters.
        AppendUtf8(out.runs.back().text, cp);
        out.characters.push_back({ cp, byteStart, byteEnd });
        if (billing == Billing::Billed)
            ++out.billedCharacters;
    }

    static std::optional<char32_t> Entity(std::string_view name)
    {
        static const std::pair<const char*, char32_t> named[] = {
            { "amp", '&' }, { "lt", '<' }, { "gt", '>' }, { "quot", '"' }, { "apos", '\'' } };
        for (const auto& [entity, cp] : named) {
            if (name == entity)
                return cp;
        }
        if (name.size() < 2 || name[0] != '#')
            return std::nullopt;
        // "#xE9" and "#233" both give U+00E9.
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned long value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // Zero, surrogates and values above 0x10FFFF are refused, as are a bare "#x" and digits
        // followed by anything else.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value == 0
            || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        return static_cast<char32_t>(value);
    }

    // The attribute's value, from name="value" or name='value'; nothing when absent.
    static std::optional<std::string> Attribute(std::string_view attributes, std::string_view name)
    {
        std::size_t at = 0;
        while ((at = attributes.find(name, at)) != std::string_view::npos) {
            // The name counts only at the start or after white space, so a search for rate passes
            // over "xrate".
            bool starts = at == 0 || std::isspace(static_cast<unsigned char>(attributes[at - 1]));
            std::size_t k = at + name.size();
            while (k < attributes.size() && attributes[k] == ' ')
                ++k;
            if (starts && k < attributes.size() && attributes[k] == '=') {
                ++k;
                while (k < attributes.size() && attributes[k] == ' ')
                    ++k;
                if (k < attributes.size() && (attributes[k] == '"' || attributes[k] == '\'')) {
                    std::size_t end = attributes.find(attributes[k], k + 1);
                    if (end != std::string_view::npos)
                        return std::string(attributes.substr(k + 1, end - k - 1));
                }
                return std::nullopt;
            }
            // k lies past the name just found, so the search moves on each time.
            at = k;
        }
        return std::nullopt;
    }

    void Tag(std::string_view tag, std::size_t at, std::vector<std::string>& open, std::vector<int>& rates,
        bool& rootClosed)
    {
        bool closing = tag.starts_with('/');
        bool selfClosing = !closing && tag.ends_with('/');
        // Strips the slash from "/p" or "break/". selfClosing is false for a closing tag, so a
        // lone "/" is not taken off twice.
        std::string_view inner = tag.substr(closing ? 1 : 0, tag.size() - (closing ? 1 : 0) - (selfClosing ? 1 : 0));
        std::size_t nameEnd = 0;
        while (nameEnd < inner.size() && !std::isspace(static_cast<unsigned char>(inner[nameEnd])))
            ++nameEnd;
        std::string name(inner.substr(0, nameEnd));
        std::string_view attributes = inner.substr(nameEnd);
        static const char* known[] = { "speak", "prosody", "break", "p", "s" };
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return name == k; })
            == std::end(known))
            return Fail("the tag <" + name + "> is not supported by this speech service");
        // ReadSsml refuses tags after the root has closed, so an empty stack here means that the
        // root is still to come.
        if (open.empty() && !(name == "speak" && !closing))
            return Fail("the text must begin with <speak>");

        if (closing) {
            if (open.empty() || open.back() != name)
                return Fail("</" + name + "> closes nothing open");
            open.pop_back();
            // The rate falls back to that of the enclosing prosody, or to the normal one.
            if (name == "prosody") {
                rates.pop_back();
                StartRun(rates.back());
            }
            if (name == "p" || name == "s")
                Separator(at);
            // <speak> is the bottom of the stack, so the stack is empty again just when </speak>
            // has been read.
            rootClosed = open.empty();
            return;
        }
        // These have no content and never go on the stack; a <break> becomes one line break, with
        // or without its slash.
        if (name == "break" || selfClosing) {
            Separator(at);
            return;
        }
        if (name == "speak" && !open.empty())
            return Fail("<speak> may not be nested");
        open.push_back(name);
        if (name == "prosody") {
            // Without a rate attribute the enclosing rate is kept, but still pushed, so that the
            // closing tag has one to pop. A percentage is of the normal rate, not the enclosing
            // one: 50% inside 50% is 87 again.
            int rate = rates.back();
            if (auto value = Attribute(attributes, "rate")) {
                auto parsed = RateOf(*value);
                if (!parsed)
                    return Fail("the prosody rate \"" + *value + "\" is not x-slow, slow, medium, fast, x-fast "
                                                                 "or 20% to 200%");
                rate = *parsed;
            }
            rates.push_back(rate);
            StartRun(rate);
        }
        // Both the opening and the closing tag part words, so "a<p>b</p>c" is spoken as three
        // lines.
        if (name == "p" || name == "s")
            Separator(at);
    }

    // Markup that parts words: a line break the synthesiser sees, standing for no text of the request.
    void Separator(std::size_t at) { Add('\n', at, at, Billing::Free); }

    std::string_view input;
    SpeechText& out;
};

}

SpeechText SpeechText::Read(std::string_view input, SpeechTextType type)
{
    // After a fault, runs and characters still hold what was read before it, so fault has to be
    // looked at first.
    SpeechText text;
    Reader reader(input, text);
    if (type == SpeechTextType::Ssml)
        reader.ReadSsml();
    else
        reader.ReadText();
    return text;
}

}
