#include "Engine/Text/FontRegistry.h"

#include "Engine/Text/FontRegistryImpl.h"
#include "Engine/Core/Debug.h"

#include <fontconfig/fcfreetype.h>
#include <pango/pangofc-fontmap.h>

#include <filesystem>

namespace Engine {

FontRegistry::Impl::Impl()
{
    // A configuration of our own: the system's fonts for fallback, plus the files registered here, without touching
    // the process-wide fontconfig state that other libraries share.
    m_config = FcInitLoadConfigAndFonts();
    m_fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (m_config && m_fontMap)
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap), m_config);
    else
        Debug::LogError("FontRegistry: no font configuration; text shows in Pango's default font");
}

FontRegistry::Impl::~Impl()
{
    for (auto& [name, entry] : m_entries)
        pango_font_description_free(entry.description);
    if (m_fontMap)
        g_object_unref(m_fontMap);
    if (m_config)
        FcConfigDestroy(m_config);
}

const PangoFontDescription* FontRegistry::Impl::Find(std::string_view name) const
{
    auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : found->second.description;
}

bool FontRegistry::Impl::Add(const std::string& name, const std::filesystem::path& fontFile, int faceIndex)
{
    auto fail = [&](const char* why) {
        Debug::LogWarning("FontRegistry: cannot add \"{0}\" from {1}: {2}", name, fontFile.string(), why);
        return false;
    };
    if (name.empty())
        return fail("empty name");
    std::error_code error;
    if (!std::filesystem::is_regular_file(fontFile, error))
        return fail("no such file");
    if (faceIndex < 0)
        return fail("negative face index");
    int faces = 0;
    std::string path = fontFile.string();
    auto file = reinterpret_cast<const FcChar8*>(path.c_str());
    FcPattern* pattern = FcFreeTypeQuery(file, static_cast<unsigned>(faceIndex), nullptr, &faces);
    if (!pattern)
        return fail("not a font file, or no such face");
    PangoFontDescription* description = pango_fc_font_description_from_pattern(pattern, FALSE);
    FcPatternDestroy(pattern);
    if (!description || !pango_font_description_get_family(description)) {
        if (description)
            pango_font_description_free(description);
        return fail("the font names no family");
    }
    if (!m_config || !FcConfigAppFontAddFile(m_config, file)) {
        pango_font_description_free(description);
        return fail("fontconfig refused the file");
    }
    auto& entry = m_entries[name];
    if (entry.description)
        pango_font_description_free(entry.description);
    entry = { fontFile, faceIndex, description };
    if (m_fontMap)
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(m_fontMap));
    ++m_generation;
    return true;
}

FontRegistry::FontRegistry()
    : m_impl(std::make_unique<Impl>())
{
}

FontRegistry::~FontRegistry() = default;

FontRegistry& FontRegistry::Default()
{
    static FontRegistry registry;
    return registry;
}

bool FontRegistry::Add(const std::string& name, const std::filesystem::path& fontFile, int faceIndex)
{
    return m_impl->Add(name, fontFile, faceIndex);
}

bool FontRegistry::IsKnown(std::string_view name) const
{
    return m_impl->Find(name) != nullptr;
}

std::string FontRegistry::FamilyOf(std::string_view name) const
{
    const PangoFontDescription* description = m_impl->Find(name);
    const char* family = description ? pango_font_description_get_family(description) : nullptr;
    return family ? family : "";
}

uint64_t FontRegistry::Generation() const
{
    return m_impl->Generation();
}

}
