/*
 * Turns manifest text into a checked table of sizes and hashes, then compares file bytes with that
 * table. Parsing runs its checks in order and stops at the first that fails, so a caller never
 * receives a half-filled manifest. Lookups afterwards only read the table.
 */
#include "Scripts/Tools/Service/FontBundleManifest.h"

#include "Engine/Core/Debug.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Json/JsonParse.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::Service {

namespace {

// Matches compares hashes as plain text, so upper-case digits are refused here instead of being
// folded.
bool IsHexDigest(const std::string& text)
{
    return text.size() == 64
        && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}

std::optional<FontBundleManifest> FontBundleManifest::Parse(std::string_view text, const std::string& bundle)
{
    auto refuse = [&](const char* why) -> std::optional<FontBundleManifest> {
        Engine::Debug::LogWarning("Font bundle {0}: the manifest is refused: {1}", bundle, why);
        return std::nullopt;
    };
    // Tested before parsing, so an oversized text costs no JSON work.
    if (text.size() > kMaxManifestBytes)
        return refuse("it is too long");
    auto json = Platform::JsonParse::TryParseObject(text, "font bundle manifest");
    if (!json)
        return refuse("it is not a JSON object");
    const auto format = json->find("format");
    if (format == json->end() || !format->is_number_integer() || format->get<int64_t>() != 1)
        return refuse("unknown format");
    const auto name = json->find("bundle");
    if (name == json->end() || !name->is_string() || name->get<std::string>() != bundle)
        return refuse("it is another bundle's");
    const auto files = json->find("files");
    if (files == json->end() || !files->is_object())
        return refuse("no file list");

    FontBundleManifest manifest;
    // Other names listed under "files" are ignored, not refused.
    for (const std::string& file : { bundle, bundle + ".meta", bundle + ".manifest.meta" }) {
        const auto entry = files->find(file);
        if (entry == files->end() || !entry->is_object())
            return refuse("a file of the bundle is not listed");
        const auto size = entry->find("size");
        const auto hash = entry->find("sha256");
        // The unsigned test also turns away negative and fractional sizes; zero passes.
        if (size == entry->end() || !size->is_number_unsigned() || size->get<uint64_t>() > kMaxFileBytes)
            return refuse("a size is missing or too large");
        if (hash == entry->end() || !hash->is_string() || !IsHexDigest(hash->get<std::string>()))
            return refuse("a hash is missing or malformed");
        manifest.m_files[file] = Entry { size->get<uint64_t>(), hash->get<std::string>() };
    }
    return manifest;
}

std::string FontBundleManifest::BundleOf(const std::string& fileName)
{
    // The longest suffix has to be tried first: with ".meta" in front,
    // "notosansarabic.manifest.meta" would give "notosansarabic.manifest".
    for (std::string_view suffix : { ".manifest.meta", ".manifest", ".meta" }) {
        // The strict comparison keeps a name that is nothing but a suffix from becoming an empty
        // bundle.
        if (fileName.size() > suffix.size() && fileName.ends_with(suffix))
            return fileName.substr(0, fileName.size() - suffix.size());
    }
    return fileName;
}

const FontBundleManifest::Entry* FontBundleManifest::Find(const std::string& fileName) const
{
    auto found = m_files.find(fileName);
    return found == m_files.end() ? nullptr : &found->second;
}

bool FontBundleManifest::Matches(const std::string& fileName, std::string_view bytes) const
{
    const Entry* entry = Find(fileName);
    // The size is compared first, so bytes of the wrong length are never hashed.
    return entry && bytes.size() == entry->size && Platform::Sha256::Hex(bytes) == entry->sha256;
}

}
