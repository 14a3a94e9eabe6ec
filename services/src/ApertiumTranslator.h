#pragma once
// Machine translation with Apertium's installed language pairs. The directions are asked of `apertium -l` once,
// and named by two-letter codes ("fra" and "fr" modes both serve "fr"). A pair without a direction of its own goes
// through Spanish when both halves exist, so French to English is French to Spanish to English. Each step runs
// the apertium program (BoundedProcess) with -u, so unknown words come out as they are, unmarked.
//
//   ApertiumTranslator translator("apertium", std::chrono::seconds(20));
//   if (translator.CanTranslate("fr", "en")) auto result = translator.Translate(text, "fr", "en");

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace QuilboServices {

enum class TranslationFault { None, UnsupportedPair, TimedOut, Failed };

struct TranslationOutcome {
    std::string text;
    TranslationFault fault = TranslationFault::None;
};

class ApertiumTranslator {
public:
    ApertiumTranslator(std::string program, std::chrono::milliseconds timeLimit);

    bool CanTranslate(const std::string& source, const std::string& target);
    // The time limit covers every step of the translation together.
    TranslationOutcome Translate(const std::string& text, const std::string& source, const std::string& target);

private:
    // The modes to run in turn, nothing when no route exists.
    std::optional<std::vector<std::string>> Route(const std::string& source, const std::string& target);
    std::map<std::pair<std::string, std::string>, std::string> Modes();

    std::string program;
    std::chrono::milliseconds timeLimit;
    std::mutex lock;
    bool listed = false;
    std::map<std::pair<std::string, std::string>, std::string> modes; // (source, target) -> mode name
};

}
