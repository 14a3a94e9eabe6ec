#include "Engine/Text/FontRegistry.h"

#include "Engine/Text/FontRegistryImpl.h"
#include "Engine/Core/Debug.h"

#include <fontconfig/fcfreetype.h>
#include <pango/pangofc-fontmap.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Engine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}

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
    if (m_fontMap) {
        // Take the configuration back first: releasing the font map does not release its reference to it.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap), nullptr);
        ReleaseFontMapAndWait(m_fontMap);
    }
    if (m_config)
        FcConfigDestroy(m_config);
}

void FontRegistry::Impl::ReleaseFontMapAndWait(PangoFontMap* fontMap)
{
    // Pango matches and sorts each new fontset on a thread of its own, and each such thread holds the font map and
    // the configuration until it ends. Without waiting, both would outlive the registry by an unknown time, fonts
    // added here included, and a leak check made meanwhile reports them. The map's qdata goes at the end of its
    // finalization, after the last thread has let go of the configuration.
    struct Finalized {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    auto finalized = std::make_shared<Finalized>();
    static const GQuark key = g_quark_from_static_string("engine-font-registry-finalized");
    g_object_set_qdata_full(G_OBJECT(fontMap), key, new std::shared_ptr<Finalized>(finalized), [](gpointer data) {
        auto* state = static_cast<std::shared_ptr<Finalized>*>(data);
        {
            std::lock_guard lock((*state)->mutex);
            (*state)->done = true;
        }
        (*state)->changed.notify_all();
        delete state;
    });
    g_object_unref(fontMap);
    // Pango's threads end within milliseconds; only a text layout left alive past its registry holds the map longer.
    std::unique_lock lock(finalized->mutex);
    if (!finalized->changed.wait_for(lock, std::chrono::seconds(10), [&] { return finalized->done; }))
        Debug::LogError("FontRegistry: the font map is still in use 10 s after the registry went (a text layout "
                        "outlives its registry?)");
}

const PangoFontDescription* FontRegistry::Impl::Find(std::string_view name) const
{
    auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : found->second.description;
}

bool FontRegistry::Impl::IsSystemFile(const std::filesystem::path& fontFile) const
{
    FcFontSet* system = m_config ? FcConfigGetFonts(m_config, FcSetSystem) : nullptr;
    if (!system)
        return false;
    // System files come as fontconfig names them (FindInstalled): compared as written.
    const std::string wanted = fontFile.string();
    for (int i = 0; i < system->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(system->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file
            && wanted == reinterpret_cast<const char*>(file))
            return true;
    }
    return false;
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
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcFreeTypeQuery(file, static_cast<unsigned>(faceIndex), nullptr, &faces));
    if (!pattern)
        return fail("not a font file, or no such face");
    FcChar8* familyName = nullptr;
    if (FcPatternGetString(pattern.get(), FC_FAMILY, 0, &familyName) != FcResultMatch || !familyName)
        return fail("the font names no family");
    const std::string family = reinterpret_cast<const char*>(familyName);
    if (!m_config || !FcConfigAppFontAddFile(m_config, file))
        return fail("fontconfig refused the file");

    // A file of our own (a downloaded font) may carry the family of a system font: matching by family would then
    // draw with the system's copy. It is known under a family of its own instead, so the layout takes this file.
    if (!IsSystemFile(fontFile)) {
        FcFontSet* own = FcConfigGetFonts(m_config, FcSetApplication);
        const std::string unique = family + " #" + std::to_string(++m_ownFamilies);
        FcPattern* renamed = FcPatternDuplicate(pattern.get());
        FcPatternDel(renamed, FC_FAMILY);
        FcPatternDel(renamed, FC_FAMILYLANG);
        FcPatternAddString(renamed, FC_FAMILY, reinterpret_cast<const FcChar8*>(unique.c_str()));
        if (!own || !FcFontSetAdd(own, renamed)) {
            FcPatternDestroy(renamed);
            return fail("fontconfig refused the file");
        }
        FcPatternDel(pattern.get(), FC_FAMILY);
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(unique.c_str()));
    }
    PangoFontDescription* description = pango_fc_font_description_from_pattern(pattern.get(), FALSE);
    if (!description || !pango_font_description_get_family(description)) {
        if (description)
            pango_font_description_free(description);
        return fail("the font names no family");
    }
    auto& entry = m_entries[name];
    if (entry.description)
        pango_font_description_free(entry.description);
    entry = { fontFile, faceIndex, family, description };
    if (m_fontMap)
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(m_fontMap));
    ++m_generation;
    return true;
}

const FontRegistry::Impl::Entry* FontRegistry::Impl::EntryOf(std::string_view name) const
{
    auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : &found->second;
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
    const Impl::Entry* entry = m_impl->EntryOf(name);
    return entry ? entry->family : "";
}

std::filesystem::path FontRegistry::FileOf(std::string_view name) const
{
    const Impl::Entry* entry = m_impl->EntryOf(name);
    return entry ? entry->file : std::filesystem::path {};
}

std::optional<FontRegistry::InstalledFace> FontRegistry::FindInstalled(const std::string& family,
    const std::string& style, const std::string& preferredFileName) const
{
    FcConfig* config = m_impl->Config();
    FcFontSet* system = config ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    if (!system)
        return std::nullopt;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSetList(config, &system, 1, pattern.get(), objects.get()));
    if (!fonts)
        return std::nullopt;

    std::optional<InstalledFace> fallback;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        int index = 0;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        InstalledFace found { reinterpret_cast<const char*>(file), index };
        if (found.file.filename() == preferredFileName)
            return found;
        // Type 1 and web copies of a face are a last resort: the text layout wants OpenType.
        std::string extension = found.file.extension().string();
        bool openType = extension == ".ttf" || extension == ".otf" || extension == ".ttc";
        if (openType && !fallback)
            fallback = found;
    }
    return fallback;
}

uint64_t FontRegistry::Generation() const
{
    return m_impl->Generation();
}

}
