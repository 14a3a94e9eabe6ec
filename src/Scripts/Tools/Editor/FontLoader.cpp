/*
 * Loads downloadable fonts from bundle files into the shared font registry and remembers which one
 * is held. A load clears the held state, waits a frame, checks the file and its description, binds
 * the face, and only then fills the three state fields. Routines that put a font on a text await
 * that load and read fontAsset to learn whether it worked.
 */
#include "Scripts/Tools/Editor/FontLoader.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/TextElement.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/Language/BuiltInFontFiles.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace Corvane::Scripts::Tools::Editor {

using Storage::SettingsAccess;

namespace {

// "isLoadingAssetBundle" goes back to false however the load ends, a routine stopped halfway included.
class LoadingFlag {
public:
    LoadingFlag() { SettingsAccess::TrySave("isLoadingAssetBundle", true); }
    ~LoadingFlag() { SettingsAccess::TrySave("isLoadingAssetBundle", false); }
    // A copy's destructor would write false while the load is still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
};

}

void FontLoader::Awake()
{
    instance.Set(this);
    m_builtInFontCount = Language::BuiltInFontFiles::RegisterAll(Engine::FontRegistry::Default());
}

void FontLoader::OnDisable()
{
    if (!loadedBundle.empty())
        ResetBundle();
}

std::string FontLoader::AssetNameOf(const std::string& fontName)
{
    // Cuts at the first backslash, so "\QuickSand" gives "QuickSand"; a name without one is
    // returned whole.
    const size_t slash = fontName.find('\\');
    return slash == std::string::npos ? fontName : fontName.substr(slash + 1);
}

std::string FontLoader::BundleFileOf(const std::string& fontName)
{
    const std::string asset = AssetNameOf(fontName);
    // Without a "-" find gives npos and the whole asset name is kept.
    std::string bundle = asset.substr(0, asset.find('-'));
    for (char& c : bundle)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The content host's name for the Gurmukhi files.
    return bundle == "notosansgurmukhi" ? "notosansgumukhi" : bundle;
}

int FontLoader::FaceOf(const std::filesystem::path& bundle, const std::string& assetName)
{
    std::filesystem::path metaPath = bundle;
    // Appends to the file name itself, giving "notosansarabic.meta" beside the bundle; the /
    // operator would look inside a folder instead.
    metaPath += ".meta";
    std::ifstream file(metaPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto meta = Platform::JsonParse::TryParseObject(text, "font bundle description");
    if (!meta || !meta->contains("assets") || !(*meta)["assets"].is_array())
        return -1;
    for (const auto& asset : (*meta)["assets"]) {
        // Only an unsigned face is accepted, so a negative one in the description cannot be
        // mistaken for the -1 that means not found.
        if (asset.is_object() && asset.value("name", std::string()) == assetName && asset.contains("face")
            && asset["face"].is_number_unsigned())
            return asset["face"].get<int>();
    }
    return -1;
}

// The name is taken by value because the routine outlives the call that started it and reads the
// name again after the wait.
Engine::Routine FontLoader::LoadFontAsset(std::string fontName)
{
    LoadingFlag loading;
    if (IsFontLoaded(fontName))
        co_return;
    // Cleared before any check, so each early return below leaves fontAsset empty, which is how
    // LoadFontAssetToTextMesh recognises a failed load.
    ResetBundle();
    const std::string assetName = AssetNameOf(fontName);
    const std::filesystem::path bundle = Service::FontDownloader().DeviceFolder() / BundleFileOf(fontName);
    // The bundle opens in the frame after the request, as an asynchronous load would.
    co_await Engine::NextFrame {};
    std::error_code error;
    // The error_code overload reports a file system error as false instead of throwing out of the
    // routine.
    if (!std::filesystem::is_regular_file(bundle, error)) {
        Engine::Debug::LogWarning("Font {0}: the bundle {1} is not on the device", fontName, bundle.string());
        co_return;
    }
    const int face = FaceOf(bundle, assetName);
    if (face < 0) {
        Engine::Debug::LogWarning("Font {0}: the bundle {1} holds no asset {2}", fontName, bundle.string(), assetName);
        co_return;
    }
    Engine::FontRegistry& registry = Engine::FontRegistry::Default();
    // ResetBundle does not unbind fonts, so a font loaded earlier may still be registered from
    // this same file; Add is then skipped.
    if (registry.FileOf(fontName) != bundle && !registry.Add(fontName, bundle, face)) {
        Engine::Debug::LogWarning("Font {0}: the bundle {1} cannot be read", fontName, bundle.string());
        co_return;
    }
    loadedBundle = bundle;
    fontAsset = fontName;
    fontNameLoaded = fontName;
}

Engine::Routine FontLoader::LoadFontAssetToTextMesh(std::string fontName, Engine::WeakPtr<Engine::TextElement> text, std::string sizeAttributeValue)
{
    co_await LoadFontAsset(fontName);
    // Looked up only after the wait, since the text may have been destroyed while the font was
    // loading.
    auto* element = text.get();
    if (!element || fontAsset.empty())
        co_return;
    element->SetFont(fontAsset);
    element->SetText(sizeAttributeValue + element->text());
    element->ForceMeshUpdate();
}

void FontLoader::StartLoadFontAssetToTextMesh(const std::string& fontName, Engine::TextElement* text, const std::string& sizeAttributeValue)
{
    static_cast<void>(StartCoroutine(LoadFontAssetToTextMesh(fontName, Engine::WeakPtr<Engine::TextElement>(text), sizeAttributeValue)));
}

bool FontLoader::IsFontLoaded(const std::string& fontName) const
{
    return fontNameLoaded == fontName && !fontAsset.empty();
}

// The three fields are cleared together because IsFontLoaded needs both the name and the asset;
// the registry is not touched.
void FontLoader::ResetBundle()
{
    fontAsset.clear();
    loadedBundle.clear();
    fontNameLoaded.clear();
}

void FontLoader::SetUiFont(const std::string& fontName)
{
    // Takes a copy of the name, so a later ResetBundle does not change the UI font. When another
    // font is held, uiFontAsset stays as it was.
    if (fontNameLoaded == fontName && !fontAsset.empty())
        uiFontAsset = fontAsset;
}

}
