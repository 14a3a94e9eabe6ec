/*
 * Translates text by piping it through one or two runs of the apertium program. Translate asks
 * Route for the modes to run, Route looks them up in the table from Modes, and Modes fills that
 * table from the program's own listing the first time it succeeds. The output of one run is the
 * input of the next, under a shared deadline. The mutex covers the table and is not held while a
 * translation runs.
 */
#include "ApertiumTranslator.h"

#include "BoundedProcess.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace QuilboServices {

namespace {

constexpr const char* kPivot = "es";

// The two-letter code of a mode's language name, nothing for a variant or a language outside the table.
std::optional<std::string> TwoLetterCode(const std::string& name)
{
    static const std::pair<const char*, const char*> threeLetter[] = { { "eng", "en" }, { "spa", "es" },
        { "fra", "fr" }, { "cat", "ca" }, { "por", "pt" }, { "ita", "it" }, { "deu", "de" }, { "nld", "nl" },
        { "glg", "gl" }, { "oci", "oc" }, { "eus", "eu" }, { "ron", "ro" }, { "swe", "sv" }, { "dan", "da" },
        { "nob", "nb" }, { "nno", "nn" }, { "isl", "is" }, { "epo", "eo" }, { "arg", "an" }, { "bel", "be" },
        { "rus", "ru" }, { "ukr", "uk" }, { "pol", "pl" }, { "ces", "cs" }, { "slk", "sk" }, { "srp", "sr" },
        { "hbs", "sh" }, { "bul", "bg" }, { "mkd", "mk" }, { "cym", "cy" }, { "gle", "ga" }, { "bre", "br" },
        { "kaz", "kk" }, { "tat", "tt" }, { "tur", "tr" }, { "urd", "ur" }, { "hin", "hi" }, { "mlt", "mt" },
        { "ara", "ar" }, { "afr", "af" }, { "fin", "fi" }, { "est", "et" }, { "ind", "id" }, { "msa", "ms" } };
    // A two-letter name passes through without a look at the table, so a pair listed with such
    // codes works even if the table lacks them.
    if (name.size() == 2 && std::islower(static_cast<unsigned char>(name[0])))
        return name;
    for (const auto& [three, two] : threeLetter) {
        if (name == three)
            return std::string(two);
    }
    return std::nullopt;
}

}

ApertiumTranslator::ApertiumTranslator(std::string apertiumProgram, std::chrono::milliseconds limit)
    : program(std::move(apertiumProgram))
    , timeLimit(limit)
{
}

std::map<std::pair<std::string, std::string>, std::string> ApertiumTranslator::Modes()
{
    // Held while the listing runs, so requests arriving together wait for one listing instead of
    // each starting their own. Callers get a copy of the table and can search it without the lock.
    std::lock_guard<std::mutex> guard(lock);
    if (listed)
        return modes;
    ProcessOutcome run = BoundedProcess::Run({ program, "-l" }, "", timeLimit);
    if (!run.Succeeded()) {
        // Not remembered: the next request asks again, in case apertium was installed meanwhile.
        std::fprintf(stderr, "quilbo-services: `%s -l` failed; no translation is possible without apertium\n",
            program.c_str());
        return modes;
    }
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        std::string mode = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        std::size_t dash = mode.find('-');
        // Just names with exactly one dash count as a direction: "fra-spa" is kept, while a name
        // with none or with two is skipped.
        if (dash == std::string::npos || mode.find('-', dash + 1) != std::string::npos)
            continue;
        auto source = TwoLetterCode(mode.substr(0, dash));
        auto target = TwoLetterCode(mode.substr(dash + 1));
        // Two modes can map to the same pair, as "fra-spa" and "fr-es" both give (fr, es). emplace
        // leaves an existing entry alone, so the mode listed first wins.
        if (source && target && *source != *target)
            modes.emplace(std::make_pair(*source, *target), mode);
    }
    listed = true;
    return modes;
}

std::optional<std::vector<std::string>> ApertiumTranslator::Route(const std::string& source, const std::string& target)
{
    const auto known = Modes();
    if (auto direct = known.find({ source, target }); direct != known.end())
        return std::vector<std::string> { direct->second };
    // Modes stores no pair of equal codes, so when the source or target is the pivot itself one of
    // these lookups fails and no detour is made.
    auto first = known.find({ source, kPivot });
    auto second = known.find({ kPivot, target });
    if (first != known.end() && second != known.end())
        return std::vector<std::string> { first->second, second->second };
    return std::nullopt;
}

bool ApertiumTranslator::CanTranslate(const std::string& source, const std::string& target)
{
    return Route(source, target).has_value();
}

TranslationOutcome ApertiumTranslator::Translate(const std::string& text, const std::string& source,
    const std::string& target)
{
    auto route = Route(source, target);
    if (!route)
        return { {}, TranslationFault::UnsupportedPair };
    // The clock starts once the route is known, so a listing run by Route has its own limit and
    // doesn't use up this one.
    const auto end = std::chrono::steady_clock::now() + timeLimit;
    std::string current = text;
    for (const std::string& mode : *route) {
        // Each run gets what the earlier one left: with a limit of 20 seconds and a first step of
        // 12, the second has 8.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return { {}, TranslationFault::TimedOut };
        ProcessOutcome run = BoundedProcess::Run({ program, "-u", "-f", "txt", mode }, current, left);
        if (run.timedOut)
            return { {}, TranslationFault::TimedOut };
        if (!run.Succeeded()) {
            std::fprintf(stderr, "quilbo-services: apertium %s failed (exit %d): %.300s\n", mode.c_str(),
                run.exitStatus, run.errors.c_str());
            return { {}, TranslationFault::Failed };
        }
        current = std::move(run.output);
    }
    // Apertium ends its output with a line break the text may not have had.
    while (!current.empty() && (current.back() == '\n' || current.back() == '\r') && !text.ends_with(current.back()))
        current.pop_back();
    return { std::move(current), TranslationFault::None };
}

}
