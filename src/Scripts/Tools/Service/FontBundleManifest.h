#pragma once
// The manifest of one script's font bundle ("<base>.manifest"): the size and SHA-256 of each of the bundle's other
// three files, against which every downloaded file is checked before it counts as installed.
//
//   {"format": 1, "bundle": "notosansarabic",
//    "files": {"notosansarabic": {"size": 244072, "sha256": "504d..."}, "notosansarabic.meta": {...}, ...}}
//
//   auto manifest = FontBundleManifest::Parse(text, "notosansarabic");
//   if (manifest && manifest->Matches("notosansarabic", body)) ...

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Scripts::Tools::Service {

class FontBundleManifest {
public:
    struct Entry {
        uint64_t size = 0;
        // 64 lower-case hex digits.
        std::string sha256;
    };

    // Files of a bundle are never larger than this; a manifest that says otherwise is refused.
    static constexpr uint64_t kMaxFileBytes = 64ull * 1024 * 1024;
    // A manifest is a few hundred bytes.
    static constexpr size_t kMaxManifestBytes = 64 * 1024;

    // Nothing, with a log line naming why, unless the text is a manifest of format 1 for `bundle` that lists the
    // bundle's three other files, each with a size and a well-formed hash.
    static std::optional<FontBundleManifest> Parse(std::string_view text, const std::string& bundle);

    // The bundle base of one of its four file names ("notosansarabic.manifest.meta" -> "notosansarabic").
    static std::string BundleOf(const std::string& fileName);
    static std::string ManifestNameOf(const std::string& bundle) { return bundle + ".manifest"; }

    const Entry* Find(const std::string& fileName) const;
    // The bytes are the listed file: its size and its hash.
    bool Matches(const std::string& fileName, std::string_view bytes) const;

private:
    std::map<std::string, Entry> m_files;
};

}
