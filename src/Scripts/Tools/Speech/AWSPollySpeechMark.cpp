/*
 * Reads the file of speech marks, one JSON object a line, into word marks on a single time line
 * for the whole speech. Mark times restart with each synthesised packet, so the reader adds the
 * start of the packet a line belongs to, found from known line counts or, without them, from a
 * time that drops back. The first unreadable line empties the shared results, which the speaker
 * uses for highlighting and for the end of playback.
 */
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/Speech/SpeechCharacters.h"
#include "Platform/Text/Ascii.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

namespace Corvane::Scripts::Tools::Speech {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 12> MonthNames = { "january", "february", "march", "april", "may", "june",
    "july", "august", "september", "october", "november", "december" };

bool IsAsciiDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return !text.empty();
}

// The month must be 1 to 12, which IsLongDate ensures. Centuries are leap years just when
// divisible by 400: February has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int month, int year)
{
    static constexpr std::array<int, 12> days = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<size_t>(month - 1)];
}

// "d MMMM yyyy" read strictly with invariant (English) month names: "1 January 2020", "09 march 1999".
bool IsLongDate(std::string_view text)
{
    const auto firstSpace = text.find(' ');
    const auto lastSpace = text.rfind(' ');
    // Two different spaces are needed. With a third, the middle part holds a space and matches no
    // month name, so the text is refused.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return false;
    const auto day = text.substr(0, firstSpace);
    const auto month = text.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const auto year = text.substr(lastSpace + 1);
    // Short runs of plain digits keep the stoi calls below from throwing.
    if (day.size() > 2 || !IsAsciiDigits(day) || year.size() != 4 || !IsAsciiDigits(year))
        return false;
    int monthNumber = 0;
    for (size_t index = 0; index < MonthNames.size(); ++index) {
        const auto name = MonthNames[index];
        if (Platform::Ascii::EqualsIgnoreCase(month, name)) {
            monthNumber = static_cast<int>(index) + 1;
            break;
        }
    }
    if (monthNumber == 0)
        return false;
    const int dayNumber = std::stoi(std::string(day));
    const int yearNumber = std::stoi(std::string(year));
    return yearNumber >= 1 && dayNumber >= 1 && dayNumber <= DaysInMonth(monthNumber, yearNumber);
}

bool IsKeptInValue(char32_t c)
{
    return c == U'.' || SpeechCharacters::IsWordCharacter(c);
}

// A value holding a space or a slash keeps only its word characters and dots, unless it is a written-out date.
std::string CleanValue(const std::string& value)
{
    if (value.find_first_of(" /") == std::string::npos || IsLongDate(value))
        return value;
    return SpeechCharacters::Keep(value, IsKeptInValue);
}

std::optional<int> ReadTime(const Json& time)
{
    if (time.is_number_integer()) {
        const auto t = time.get<int64_t>();
        // A value above the signed range would wrap when read as int64_t, 18446744073709551615 to
        // -1, and pass the range test below, so large unsigned values are refused first.
        if (time.is_number_unsigned() && time.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(t);
    }
    if (time.is_number_float()) {
        // Fractions are dropped toward zero, 12.9 to 12. NaN needs the isfinite test, since its
        // comparisons with the limits are all false.
        const double t = std::trunc(time.get<double>());
        if (!std::isfinite(t) || t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(t);
    }
    return std::nullopt;
}

// Members other than time, type and value are ignored; a missing one keeps its default.
std::optional<SpeechMark> ParseMark(std::string_view line, std::string& error)
{
    auto parsed = Platform::JsonParse::TryParse(line, "Speech mark");
    if (!parsed) {
        error = "not JSON";
        return std::nullopt;
    }
    const Json& object = *parsed;
    if (!object.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SpeechMark mark;
    if (auto it = object.find("time"); it != object.end()) {
        const auto time = ReadTime(*it);
        if (!time) {
            error = "\"time\" is not a whole number of milliseconds";
            return std::nullopt;
        }
        mark.time = *time;
    }
    // Type and value follow one rule: absent is fine, present but not a string refuses the line.
    for (auto [name, field] : { std::pair { "type", &mark.type }, std::pair { "value", &mark.value } }) {
        if (auto it = object.find(name); it != object.end()) {
            if (!it->is_string()) {
                error = std::string("\"") + name + "\" is not a text";
                return std::nullopt;
            }
            *field = it->get<std::string>();
        }
    }
    return mark;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    content = std::move(buffer).str();
    return true;
}

// Empties the results, so a caller that ignores the false return finds no marks rather than half a
// speech.
template<typename... Args>
void Fail(std::string_view format, const Args&... args)
{
    AWSPollySpeechMark::allSpeechesMark.clear();
    AWSPollySpeechMark::endOfSpeechInMs = 0;
    Engine::Debug::LogError(format, args...);
}

}

bool AWSPollySpeechMark::ReadFile(const std::vector<int>& packetAudioLengthsInMs)
{
    return Read(packetAudioLengthsInMs, nullptr);
}

bool AWSPollySpeechMark::ReadFile(const std::vector<SpeechPacket>& packets)
{
    std::vector<int> lengths;
    for (const SpeechPacket& packet : packets)
        lengths.push_back(packet.audioLengthInMs);
    return Read(lengths, &packets);
}

// Without packets, packet starts are worked out from falling times and a missing file counts as an
// empty speech; with them, the line counts decide and a missing file is an error.
bool AWSPollySpeechMark::Read(const std::vector<int>& packetAudioLengthsInMs, const std::vector<SpeechPacket>* packets)
{
    allSpeechesMark.clear();

    std::error_code ec;
    const std::filesystem::path path(savedFilePath);
    // An error from exists is not taken as absence; it falls through to the read failure below.
    if (!std::filesystem::exists(path, ec) && !ec) {
        if (!packets)
            return true;
        // The speaker wrote this file: without it the words cannot be followed.
        Fail("The speech marks of the speech are missing -> {0}", savedFilePath);
        return false;
    }

    std::string content;
    if (ec || !std::filesystem::is_regular_file(path, ec) || !ReadWholeFile(path, content)) {
        Fail("Could not read the speech marks -> {0}", savedFilePath);
        return false;
    }
    endOfSpeechInMs = 0;

    // Audio start of each packet; known only for the packets the speaker measured.
    bool lengthsKnown = !packetAudioLengthsInMs.empty();
    // Lengths 5000 and 3000 give starts 0, 5000 and 8000: one entry more than there are packets,
    // the last being the whole length. 64 bits keep the sum from overflowing an int.
    std::vector<int64_t> packetStart { 0 };
    for (int length : packetAudioLengthsInMs) {
        // One bad length makes the later starts unreliable, so all are dropped and packets are
        // told apart by their times.
        if (length < 0) {
            Engine::Debug::LogWarning("Speech packet lengths ignored: a length is negative -> {0}", length);
            lengthsKnown = false;
            packetStart.assign(1, 0);
            break;
        }
        packetStart.push_back(packetStart.back() + length);
    }
    // First line of each packet, when the speaker says where its answers begin.
    std::vector<size_t> packetFirstLine;
    if (packets && lengthsKnown) {
        size_t line = 0;
        for (const SpeechPacket& packet : *packets) {
            packetFirstLine.push_back(line);
            line += static_cast<size_t>(std::max(packet.markLines, 0));
        }
    }

    int64_t offset = 0;
    size_t packet = 0;
    std::optional<int> previousTimeAsRead;
    int64_t previousTime = 0;
    int64_t lastTime = 0;

    size_t lineNumber = 0;
    size_t lineStart = 0;
    while (lineStart < content.size()) {
        // A last line without its line feed is read too.
        auto lineEnd = content.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = content.size();
        const std::string_view line(content.data() + lineStart, lineEnd - lineStart);
        const size_t L = lineNumber++;
        lineStart = lineEnd + 1;

        std::string error;
        auto mark = ParseMark(line, error);
        if (!mark) {
            Fail("Could not read speech mark line {0} of {1} -> {2}", L + 1, savedFilePath, error);
            return false;
        }
        if (!packetFirstLine.empty()) {
            while (packet + 1 < packetFirstLine.size() && L >= packetFirstLine[packet + 1])
                ++packet;
            offset = packetStart[packet];
        }
        if (mark->type != "word")
            continue;
        mark->value = CleanValue(mark->value);

        const int timeAsRead = mark->time;
        // Read times 4200 then 150 mean a new packet. Its offset is the last word's placed time,
        // or the measured packet start if later: with a start of 5000 the word lands at 5150.
        if (packetFirstLine.empty() && L >= 2 && previousTimeAsRead && timeAsRead < *previousTimeAsRead) {
            ++packet;
            offset = previousTime;
            // The audio of the earlier packets is at least as long as their marks reach.
            if (lengthsKnown && packet < packetStart.size())
                offset = std::max(offset, packetStart[packet]);
        }
        const int64_t time = static_cast<int64_t>(timeAsRead) + offset;
        // The margin is held back here so that the last word's time plus the margin still fits an
        // int.
        if (time > std::numeric_limits<int>::max() - END_OF_SPEECH_MARGIN_MS || time < std::numeric_limits<int>::min()) {
            Fail("Could not read speech mark line {0} of {1} -> time out of range", L + 1, savedFilePath);
            return false;
        }
        mark->time = static_cast<int>(time);
        allSpeechesMark.push_back(std::move(*mark));
        // The unshifted time is kept for the next comparison; against a shifted one, later words
        // of the same packet would look like another restart.
        previousTimeAsRead = timeAsRead;
        previousTime = time;
        lastTime = time;
    }

    // The speech ends at the last word plus a margin, or with the audio if that is longer. The
    // measured total is left out when the times showed more packets than there are lengths.
    int64_t end = lastTime + END_OF_SPEECH_MARGIN_MS;
    if (lengthsKnown && (!packetFirstLine.empty() || packet + 1 <= packetAudioLengthsInMs.size()))
        end = std::max(end, packetStart.back());
    endOfSpeechInMs = static_cast<int>(std::min<int64_t>(end, std::numeric_limits<int>::max()));
    return true;
}

}
