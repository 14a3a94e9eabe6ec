#pragma once
// The app's one font loader. When it wakes it becomes `instance` and binds the built-in fonts (the Latin reading
// fonts, the UI font and the Japanese font) in the app's font registry under the script table's names, so that the
// UI texts have their fonts from the first frame. It is created before the start-up component, which puts UI texts
// on `defaultFontAsset`.
//
// The fonts of the downloadable scripts come only from their bundles on the device: LoadFontAsset opens the bundle
// of a complete font name ("NotoSans\NotoSansArabic-Regular" -> "notosansarabic") and binds its font under that
// name in the registry. A font asset is named as the text elements take it, the table's "Folder\Asset" name. One
// bundle is open at a time; fonts already bound stay usable after it closes.
//
// "isLoadingAssetBundle" is true while a load runs and false again when it ends in any way, the routine stopped
// included. Loads onto a text run on the loader's own object, so a page that hides does not cut them short:
//
//   FontLoader::instance->StartLoadFontAssetToTextMesh("NotoSans\\NotoSansArabic-Regular", element, "");

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <filesystem>
#include <string>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Tools::Editor {

class FontLoader : public Engine::Component {
public:
    static inline Engine::StaticInstance<FontLoader> instance;

    // Layout values: the UI font, and the font of the Japanese UI texts.
    std::string defaultFontAsset = "\\QuickSand";
    std::string uiFontAsset = "NotoSans\\NotoSansJP-Regular";

    // The asset name (after the backslash) and the bundle file of a complete font name: the asset name's part
    // before its first "-", in lower case; Gurmukhi's bundle is spelled "notosansgumukhi".
    static std::string AssetNameOf(const std::string& fontName);
    static std::string BundleFileOf(const std::string& fontName);

    // Opens the font's bundle unless that font is loaded already.
    Engine::Routine LoadFontAsset(std::string fontName);
    // LoadFontAsset, then, when the font is loaded, puts it on the text with sizeAttributeValue before its content.
    Engine::Routine LoadFontAssetToTextMesh(std::string fontName, Engine::WeakPtr<Engine::TextElement> text, std::string sizeAttributeValue);
    // Runs LoadFontAssetToTextMesh on the loader's object.
    void StartLoadFontAssetToTextMesh(const std::string& fontName, Engine::TextElement* text, const std::string& sizeAttributeValue);
    bool IsFontLoaded(const std::string& fontName) const;
    // Forgets the loaded font and closes the open bundle; fonts already taken from it stay bound.
    void ResetBundle();
    // The Japanese UI texts take the loaded font when it is fontName.
    void SetUiFont(const std::string& fontName);

    const std::string& GetLoadedFontAsset() const { return fontAsset; }
    const std::string& GetLoadedUIFontAsset() const { return uiFontAsset; }
    const std::filesystem::path& GetLoadedBundle() const { return loadedBundle; }

    // The number of built-in font names bound when the loader woke.
    int builtInFontCount() const { return m_builtInFontCount; }

    std::string fontNameLoaded;
    // The registry name of the font last loaded; empty when none is held.
    std::string fontAsset;
    // The bundle file open; empty when none is.
    std::filesystem::path loadedBundle;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The font's face in its bundle file, from the bundle's ".meta"; -1 when the bundle does not hold it.
    static int FaceOf(const std::filesystem::path& bundle, const std::string& assetName);

    int m_builtInFontCount = 0;
};

}
