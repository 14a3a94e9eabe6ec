#pragma once
// The members both extraction answers are read from, checked before anything is stored.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one request's answer put into the result store. A run writes it back before it reports, so the store holds
// the answer of the run being reported even when another answer arrived meanwhile.
struct ExtractionResult {
    std::string text;
    float confidence = 0;
    std::vector<std::string> languages;

    void WriteToStore() const;
};

class ExtractionAnswer {
public:
    // Nothing unless the three members are there with their types (counts and confidence numbers).
    static std::optional<ExtractionAnswer> Read(const nlohmann::ordered_json& content);

    std::string text;
    float confidence = 0;
    // Code -> count in answer order; counts saturated to the int range.
    std::vector<std::pair<std::string, int>> languageCounts;
};
