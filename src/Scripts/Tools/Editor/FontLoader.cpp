#include "Scripts/Tools/Editor/FontLoader.h"

#include "Engine/Text/FontRegistry.h"
#include "Scripts/Tools/Language/BuiltInFontFiles.h"

namespace Corvane::Scripts::Tools::Editor {

void FontLoader::Awake()
{
    instance.Set(this);
    m_builtInFontCount = Language::BuiltInFontFiles::RegisterAll(Engine::FontRegistry::Default());
}

}
