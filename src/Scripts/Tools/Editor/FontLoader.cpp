#include "Scripts/Tools/Editor/FontLoader.h"

#include "Scripts/Tools/Language/BuiltInFontFiles.h"

namespace Corvane::Scripts::Tools::Editor {

void FontLoader::Awake()
{
    instance.Set(this);
    m_builtInFontCount = static_cast<int>(Language::BuiltInFontFiles::ResolveAll().size());
}

}
