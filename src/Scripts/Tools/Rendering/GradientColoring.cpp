/*
 * Keeps a per-line colour gradient on a text element in step with the settings and with the
 * element's rebuilds. Both frame callbacks run Step, which follows the stored gradient name,
 * repaints when something asks for it, and reverts once the gradient is turned off. Painting
 * writes vertex colours directly and then records the layout revision; a different revision later
 * tells Step that the colours were replaced.
 */
#include "Scripts/Tools/Rendering/GradientColoring.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Rendering/HtmlColor.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

namespace Corvane::Scripts::UI {

using Tools::Storage::AppStorageManager;

namespace {

// A missing store or a failed read counts as off, so no exception from here reaches the frame
// callbacks.
bool Setting(const char* key)
{
    auto* store = AppStorageManager::instance.get();
    if (!store)
        return false;
    try {
        return store->GetBoolAppDataValueFromKey(key);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Could not read {0} -> {1}", key, error.what());
        return false;
    }
}

}

void GradientColoring::Start()
{
    if (!textComponent)
        textComponent = GetComponent<Engine::TextElement>();
}

// The late pass catches a rebuild that happened after the early one in the same frame.
void GradientColoring::Update() { Step(); }
void GradientColoring::LateUpdate() { Step(); }

void GradientColoring::OnDisable() { activated = false; }

bool GradientColoring::Painted() const
{
    auto* element = textComponent.get();
    return element && element->textLayout().Revision() == m_paintedRevision;
}

void GradientColoring::Step()
{
    auto* element = textComponent.get();
    if (!element)
        return;
    if (activated || Setting("gradientColorEnabled")) {
        // Without a store the current name stands, so a gradient set directly on the component is
        // kept.
        std::string name = AppStorageManager::instance ? AppStorageManager::instance->GetStringAppDataValueFromKey("gradientColorName") : currentColorGrad;
        if (name != currentColorGrad) {
            currentColorGrad = std::move(name);
            needsRefresh = true;
        }
        // A rebuild painted the text's own colours back over the gradient.
        if (colorGradiant && !Painted() && !element->havePropertiesChanged())
            needsRefresh = true;
        // The request is cleared even when no gradient was found, so a name without an asset is
        // not searched for again on every step.
        if (needsRefresh) {
            ApplyGradient();
            needsRefresh = false;
        }
    } else if (colorGradiant) {
        // Reverting empties colorGradiant, which is what keeps this branch from running again.
        RevertGradient();
    }
}

std::vector<Engine::Color> GradientColoring::GetGradients(Engine::Color start, Engine::Color end, int steps)
{
    std::vector<Engine::Color> colors;
    if (steps <= 0)
        return colors;
    colors.reserve(steps);
    // Five steps give the fractions 0, 0.25, 0.5, 0.75 and 1. The single step is handled apart
    // because its divisor would be 0.
    for (int j = 0; j < steps; ++j)
        colors.push_back(steps == 1 ? start : start + (end - start) * (static_cast<float>(j) / static_cast<float>(steps - 1)));
    return colors;
}

std::vector<Engine::Color> GradientColoring::GetStepsForLine(int lineDiv, const Engine::VertexGradient& gradient, Engine::Color transitionColor, int length)
{
    switch (((lineDiv % 4) + 4) % 4) {
    case 0:
        return GetGradients(gradient.topLeft, transitionColor, length);
    case 1:
        return GetGradients(transitionColor, gradient.topRight, length);
    case 2:
        return GetGradients(gradient.topRight, transitionColor, length);
    default:
        return GetGradients(transitionColor, gradient.topLeft, length);
    }
}

void GradientColoring::ApplyGradient()
{
    auto* element = textComponent.get();
    if (!element)
        return;
    if (auto* app = Managers::AppManager::instance.get()) {
        // An empty name is contained in every asset name and would select the last asset.
        if (!currentColorGrad.empty()) {
            for (const auto& asset : app->availableGradients) {
                // The name may be just part of the asset's name. The last asset that fits wins,
                // and when none fits the gradient already set stays.
                if (asset.name.find(currentColorGrad) != std::string::npos)
                    colorGradiant = asset;
            }
        }
    }
    if (!colorGradiant)
        return;
    const bool dark = backdrop == Backdrop::ReaderSetting && Setting("backgroundIsDark");
    const Engine::VertexGradient& gradient = dark ? colorGradiant->darkGradiant : colorGradiant->lightGradiant;
    const Engine::Color neutral = dark ? Engine::Color::white() : Engine::Color::black();

    // A pending change must be laid out first; otherwise the line ranges and colours below would
    // belong to the old text.
    if (element->havePropertiesChanged())
        element->ForceMeshUpdate();
    const Engine::TextInfo& info = element->textInfo();
    auto colors = element->VertexColors();
    const bool rightToLeft = element->isRightToLeftText();
    for (int i = 0; i < info.lineCount; ++i) {
        const auto& line = info.lineInfo[i];
        const int n = line.lastCharacterIndex - line.firstCharacterIndex + 1;
        if (n <= 0)
            continue;
        // n includes invisible characters, so a space uses up a step although it is not painted.
        const std::vector<Engine::Color> steps = GetStepsForLine(i, gradient, neutral, n);
        for (int j = 0; j < n; ++j) {
            const int c = line.firstCharacterIndex + j;
            if (c < 0 || static_cast<size_t>(c) >= colors.size() || !info.characterInfo[c].isVisible)
                continue;
            // A glyph ends in the colour the next one starts with, which makes the run continuous.
            // Of five glyphs, the third goes from 0.5 to 0.75 and the last is flat at 1.
            const Engine::Color start = steps[j], end = steps[j + 1 < n ? j + 1 : j];
            // The run starts where the line starts to be read.
            const Engine::Color left = rightToLeft ? end : start, right = rightToLeft ? start : end;
            colors[c] = { left, left, right, right };
        }
    }
    element->UpdateVertexData();
    // Read after the vertex update, so that this painting is not itself taken for a rebuild.
    m_paintedRevision = element->textLayout().Revision();
}

// Leaves colorGradiant alone. As the revision is recorded here too, Step accepts the single colour
// as painted until a rebuild or a refresh request.
void GradientColoring::RemoveGradientAndApplySingleColor(Engine::Color color)
{
    auto* element = textComponent.get();
    if (!element)
        return;
    if (element->havePropertiesChanged())
        element->ForceMeshUpdate();
    const Engine::TextInfo& info = element->textInfo();
    auto colors = element->VertexColors();
    for (int i = 0; i < info.lineCount; ++i) {
        const auto& line = info.lineInfo[i];
        for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
            if (c >= 0 && static_cast<size_t>(c) < colors.size() && info.characterInfo[c].isVisible)
                colors[c] = Engine::CharacterColors::Uniform(color);
        }
    }
    element->UpdateVertexData();
    m_paintedRevision = element->textLayout().Revision();
}

void GradientColoring::RevertGradient()
{
    colorGradiant.reset();
    Engine::Color color = Engine::Color::black();
    if (auto* store = AppStorageManager::instance.get()) {
        // With the stored name emptied, turning the setting back on paints nothing until a name is
        // stored or a gradient is set.
        store->EditAppData("gradientColorName", std::string());
        color = Tools::Rendering::HtmlColor::TryParseDigits(store->GetStringAppDataValueFromKey("fontColor")).value_or(color);
    }
    RemoveGradientAndApplySingleColor(color);
}

}
