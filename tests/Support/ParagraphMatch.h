#pragma once
// Compares a recognised text with the paragraphs it should hold, word by word: recognition may miss an accent or
// a letter, so a paragraph matches when most of its words come back, in order.

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace Tests {

// The text's paragraphs (split at blank lines), blanks trimmed, empty ones dropped.
inline std::vector<std::string> Paragraphs(const std::string& text)
{
    std::vector<std::string> paragraphs;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\n\n", start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto first = piece.find_first_not_of(" \n");
        if (first != std::string::npos)
            paragraphs.push_back(piece.substr(first, piece.find_last_not_of(" \n") - first + 1));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return paragraphs;
}

inline std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The share of the words of `expected` found, in order, in `recognised` (their longest common subsequence).
inline double ShareOfWordsInOrder(const std::string& expected, const std::string& recognised)
{
    const auto a = Words(expected);
    const auto b = Words(recognised);
    if (a.empty())
        return b.empty() ? 1.0 : 0.0;
    std::vector<size_t> row(b.size() + 1, 0);
    for (const std::string& x : a) {
        size_t diagonal = 0;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = x == b[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return double(row[b.size()]) / double(a.size());
}

}
