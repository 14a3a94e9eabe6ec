#pragma once
// Paints a colour gradient across each line of the text element on its object, through the element's vertex
// colours, in a four-line cycle: line 0 runs from the gradient's top-left colour to the neutral colour (black, or
// white on a dark background), line 1 from neutral to the top-right colour, line 2 back to neutral, line 3 back to
// top-left, so each line starts with the colour the one before ended with. Colours follow the reading order, so a
// right-to-left line starts at its right end.
//
// Runs while `activated` or the setting "gradientColorEnabled" is on; `needsRefresh` asks for a repaint. A rebuild of
// the element paints its own colours back, so the gradient paints again after every rebuild it sees. Turned off, it
// gives the text the reader's colour back once. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Engine/Text/VertexGradient.h"
#include "Scripts/Tools/Rendering/CustomGradiantScriptableObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::UI {

class GradientColoring : public Engine::Component {
public:
    // Which gradient and neutral colour the lines take: the reader's ("backgroundIsDark"), or the light ones for a
    // page that is black on white whatever the reader's colours (an export without the reader's background).
    enum class Backdrop { ReaderSetting, Light };

    void ApplyGradient();
    void RevertGradient();
    void RemoveGradientAndApplySingleColor(Engine::Color color);
    // The colours of line lineDiv's run over length characters.
    static std::vector<Engine::Color> GetStepsForLine(int lineDiv, const Engine::VertexGradient& gradient, Engine::Color transitionColor, int length);
    // steps colours from start to end, both included; one step gives start.
    static std::vector<Engine::Color> GetGradients(Engine::Color start, Engine::Color end, int steps);

    Engine::WeakPtr<Engine::TextElement> textComponent;
    std::optional<Corvane::UI::CustomGradiant::CustomGradiantScriptableObject> colorGradiant;
    bool activated = false;
    bool needsRefresh = true;
    Backdrop backdrop = Backdrop::ReaderSetting;
    std::string currentColorGrad;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Step();
    bool Painted() const;

    uint64_t m_paintedRevision = 0;
};

}
