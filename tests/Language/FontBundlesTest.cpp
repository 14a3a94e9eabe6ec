/*
 * Compares the built font bundles on disk with the script table, and tries the manifest parser on
 * good and bad text. The first test walks the table: for a downloadable script it takes the bundle
 * name from the default font, parses that bundle's manifest, checks the files against it, then
 * reads the .meta to learn which face to draw with. The bytes come straight from the bundle folder
 * through FontBundleServer's static helpers, so no server is started. The second test builds its
 * manifests as text.
 */
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Service/FontBundleManifest.h"

#include "Language/FontBundleServer.h"
#include "Language/ScriptSamples.h"
#include "Platform/Json/JsonParse.h"

#include <gtest/gtest.h>

#include <set>

using Corvane::Scripts::Tools::Editor::FontLoader;
using Corvane::Scripts::Tools::Language::AlphabetLanguageDictionary;
using Corvane::Scripts::Tools::Service::FontBundleManifest;
using Tests::FontBundleServer;

// The built bundles are what the content host serves: one per downloadable script, each file listed in its
// manifest with its size and hash, and a font that draws its script's text whole.
TEST(FontBundles, EveryDownloadableScriptHasABundleThatItsManifestVouchesFor)
{
    // A set drops duplicates, so two CJK scripts naming the same face would leave fewer than three
    // entries at the end.
    std::set<int> cjkFaces;
    for (const auto& [key, script] : AlphabetLanguageDictionary::AlphabetLanguages()) {
        if (!script.IsFontDownloadable)
            continue;
        SCOPED_TRACE(key);
        const std::string bundle = FontLoader::BundleFileOf(script.DefaultFont);
        auto manifest = FontBundleManifest::Parse(FontBundleServer::Bytes(bundle + ".manifest"), bundle);
        ASSERT_TRUE(manifest.has_value());
        for (const std::string& file : script.FontPathToDownload) {
            // The manifest is left out of its own check: writing its hash into it would change
            // that hash.
            if (file != bundle + ".manifest")
                EXPECT_TRUE(manifest->Matches(file, FontBundleServer::Bytes(file))) << file;
        }
        auto meta = Platform::JsonParse::TryParseObject(FontBundleServer::Bytes(bundle + ".meta"));
        ASSERT_TRUE(meta.has_value());
        const auto& asset = (*meta)["assets"][0];
        EXPECT_EQ(asset["name"], FontLoader::AssetNameOf(script.DefaultFont));
        const int face = asset["face"].get<int>();
        // Stops here with a readable failure when a script has no sample, where at() below would
        // throw.
        ASSERT_TRUE(Tests::Samples().count(key));
        EXPECT_EQ(Tests::MissingGlyphs(FontBundleServer::BundleFolder() / bundle, face, Tests::Samples().at(key)), "");
        if (key == "Simplified Chinese" || key == "Traditional Chinese" || key == "Korean")
            cjkFaces.insert(face);
    }
    // The CJK bundles share a collection: each names its own face (the same ideograph differs between them).
    EXPECT_EQ(cjkFaces.size(), 3u);
}

TEST(FontBundleManifest, RefusesWhatDoesNotVouchForTheBundle)
{
    // 64 characters is the length of a SHA-256 written in hex, and 'a' is a valid hex digit.
    const std::string hash(64, 'a');
    // The size is passed as text so that a case can write a negative or an oversized number; an
    // empty digest stands for the valid one.
    auto entry = [&](const std::string& name, const std::string& size = "10", const std::string& digest = "") {
        return "\"" + name + "\": {\"size\": " + size + ", \"sha256\": \"" + (digest.empty() ? hash : digest) + "\"}";
    };
    auto manifest = [&](const std::string& files, const std::string& bundle = "notosanslao", const std::string& format = "1") {
        return "{\"format\": " + format + ", \"bundle\": \"" + bundle + "\", \"files\": {" + files + "}}";
    };
    const std::string all = entry("notosanslao") + ", " + entry("notosanslao.meta") + ", " + entry("notosanslao.manifest.meta");
    EXPECT_TRUE(FontBundleManifest::Parse(manifest(all), "notosanslao").has_value());

    // After two texts that are no manifest, each case spoils one thing in the accepted text: the
    // bundle, the format, a file left out, a size below zero or too large, a digest too short or
    // not hex.
    const std::string refused[] = {
        "<html>Sign in</html>",
        "",
        manifest(all, "notosansthai"),
        manifest(all, "notosanslao", "2"),
        manifest(entry("notosanslao") + ", " + entry("notosanslao.meta")),
        manifest(entry("notosanslao", "-1") + ", " + entry("notosanslao.meta") + ", " + entry("notosanslao.manifest.meta")),
        manifest(entry("notosanslao", "99999999999") + ", " + entry("notosanslao.meta") + ", " + entry("notosanslao.manifest.meta")),
        manifest(entry("notosanslao", "10", "ABC") + ", " + entry("notosanslao.meta") + ", " + entry("notosanslao.manifest.meta")),
        manifest(entry("notosanslao", "10", std::string(64, 'G')) + ", " + entry("notosanslao.meta") + ", " + entry("notosanslao.manifest.meta")),
    };
    for (const std::string& text : refused)
        EXPECT_FALSE(FontBundleManifest::Parse(text, "notosanslao").has_value()) << text;

    // The longest suffix has to go whole: taking only ".meta" off this name would leave
    // "notosansarabic.manifest".
    EXPECT_EQ(FontBundleManifest::BundleOf("notosansarabic.manifest.meta"), "notosansarabic");
    EXPECT_EQ(FontBundleManifest::BundleOf("notosansarabic.manifest"), "notosansarabic");
    EXPECT_EQ(FontBundleManifest::BundleOf("notosansarabic.meta"), "notosansarabic");
    EXPECT_EQ(FontBundleManifest::BundleOf("notosansarabic"), "notosansarabic");
}
