/*
 * Turns an answer's JSON into typed values and copies finished results into the shared store. Read
 * checks the three members before it converts any of them and fills a local answer, so a rejection
 * hands nothing half read to the caller. WriteToStore is separate and sets the store's three
 * fields from a result kept earlier.
 */
#include "Scripts/Tools/WebService/ExtractionAnswer.h"

#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"

#include <cmath>
#include <limits>

namespace {

// Limits a JSON number to the int range, so 3000000000 becomes 2147483647. The value must already
// be known to be a number.
int SaturatedCount(const nlohmann::ordered_json& value)
{
    constexpr int maxCount = std::numeric_limits<int>::max();
    constexpr int minCount = std::numeric_limits<int>::min();
    // Unsigned values are tested first because is_number_integer is true for them as well, and a
    // very large one read as int64_t would turn negative.
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        return n > static_cast<uint64_t>(maxCount) ? maxCount : static_cast<int>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.get<int64_t>();
        return n > maxCount ? maxCount : n < minCount ? minCount : static_cast<int>(n);
    }
    double n = value.get<double>();
    // NaN fails both range comparisons below and would reach the int cast, which is undefined for
    // it.
    if (std::isnan(n))
        return 0;
    // A fraction within the range is cut towards zero: 2.9 gives 2.
    return n >= maxCount ? maxCount : n <= minCount ? minCount : static_cast<int>(n);
}

}

std::optional<ExtractionAnswer> ExtractionAnswer::Read(const nlohmann::ordered_json& content)
{
    if (!content.is_object())
        return std::nullopt;
    auto text = content.find("humanized_output_content");
    auto confidence = content.find("global_confidence");
    auto languages = content.find("output_languages");
    if (text == content.end() || !text->is_string())
        return std::nullopt;
    if (confidence == content.end() || !confidence->is_number())
        return std::nullopt;
    if (languages == content.end() || !languages->is_object())
        return std::nullopt;
    ExtractionAnswer answer;
    answer.text = text->get<std::string>();
    const double readConfidence = confidence->get<double>();
    constexpr double floatMax = std::numeric_limits<float>::max();
    // Converting a double beyond the float range is undefined, so it is limited first: 1e300
    // becomes the largest float.
    answer.confidence = static_cast<float>(readConfidence > floatMax ? floatMax : readConfidence < -floatMax ? -floatMax : readConfidence);
    for (const auto& [code, count] : languages->items()) {
        // A single count that is not a number rejects the whole answer, including the pairs
        // already collected.
        if (!count.is_number())
            return std::nullopt;
        answer.languageCounts.emplace_back(code, SaturatedCount(count));
    }
    return answer;
}

void ExtractionResult::WriteToStore() const
{
    using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
    CloudServiceContentStore::humanContent = text;
    CloudServiceContentStore::globalConfidence = confidence;
    CloudServiceContentStore::languages = languages;
}
