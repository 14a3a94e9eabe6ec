#pragma once
// The app's one font loader. When it wakes it becomes `instance` and binds the built-in fonts in the app's font
// registry under the script table's names, so that the UI texts have their fonts from the first frame. It is created before the
// start-up component, which puts UI texts on `defaultFontAsset`.
//
// A font asset is named as the text elements take it: the table's "Folder\Asset" name.

#include "Engine/Core/Component.h"

#include <string>

namespace Corvane::Scripts::Tools::Editor {

class FontLoader : public Engine::Component {
public:
    static inline Engine::StaticInstance<FontLoader> instance;

    // Layout values: the UI font, and the font of the Japanese UI texts.
    std::string defaultFontAsset = "\\QuickSand";
    std::string uiFontAsset = "NotoSans\\NotoSansJP-Regular";

    // The number of built-in font names bound when the loader woke.
    int builtInFontCount() const { return m_builtInFontCount; }

protected:
    void Awake() override;

private:
    int m_builtInFontCount = 0;
};

}
