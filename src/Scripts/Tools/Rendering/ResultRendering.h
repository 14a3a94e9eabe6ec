#pragma once
// The export of the adapted text as a PDF: the text is laid out again on an export element outside the canvas with
// the reader's settings (its size mapped onto the export's range), cut into horizontal strips of 770 rows, and the
// strips written as A4 pages by a PdfCreator made for the export. The file (the data folder's
// "quilbo_yyyy-dd-MM_HH-mm-ss.pdf") is then moved into Downloads, or handed to the share sheet.
//
//     ResultRendering::instance->GenerateResultImages(ExportPurpose::Download, page);   // page: the result page
//
// One export at a time: a second one is refused while one runs. Every end, also a failure, stops the loader's PDF
// wait and tells the page it was started from, which shows the message. Strips are taken a little over 0.1 s apart
// and pages written the same way, so no frame holds the work for long. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Color.h"
#include "Engine/Text/TextAlignment.h"
#include "Engine/Text/TextStyle.h"
#include "Scripts/Tools/Rendering/ExportOutcome.h"
#include "Scripts/Tools/Rendering/ExportPurpose.h"
#include "Scripts/Tools/Rendering/ExportStrip.h"
#include "Scripts/Tools/Rendering/ExportStripPlan.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class TextElement;
class Texture2D;
}
class MarkHighlighter;
namespace Corvane::Scripts::Screens {
class ScreenResultatManager;
}

namespace Corvane::Scripts::Tools::Rendering {

class ResultRendering : public Engine::Component {
public:
    static inline Engine::StaticInstance<ResultRendering> instance;
    // The largest text size of an export: the reader's size range maps onto min..35.
    static constexpr float kExportMaxFontSize = 35;
    // The font-size slider's bounds when the capture page's settings popup has no slider to read them from.
    static constexpr float kDefaultFontSizeMin = 20;
    static constexpr float kDefaultFontSizeMax = 60;

    // Starts an export of `page`'s text with its alignment and direction; false (logged, the loader stopped) when
    // one runs already or the export element is missing.
    bool GenerateResultImages(ExportPurpose purpose, Screens::ScreenResultatManager* page);
    // The adapted text and the reader's settings on `element` (the result page's, or the export's).
    enum class TextTarget { ResultPage, Export };
    void SetTextMeshVisualProperties(Engine::TextElement* element, TextTarget target);
    void ApplyExportTextSettings();
    void SetTextAndAttribute(Engine::HorizontalAlignment alignment, Engine::TextDirection direction);
    void Capture(int textureH, int index);
    void GeneratePDFAtDefaultPath();
    void DeletePDFFromAppData();
    // The font size the export gives the reader's size s; s itself when the slider's bounds are equal.
    static float ExportFontSize(float s, float min, float max);
    // How many rows at the bottom of `rows` (a texture, rows from the bottom) have a pixel other than `background`,
    // counted up to the first background row.
    static int CountTextRowsFromBottom(const Engine::Texture2D& rows, Engine::Color32 background);
    // An export is measuring, rendering strips, writing the file or handing it over.
    bool isExporting() const { return m_running; }
    // Ends the export under way: the loader stops its PDF wait, the page it was started from shows `message` (a UI
    // text key; none when empty), and the next export may start. The share manager ends a share this way.
    void EndExport(ExportOutcome outcome, const std::string& message);

    // Layout: the export element and the root the strips are taken from (the element and its marks under it).
    Engine::WeakPtr<Engine::TextElement> textOCRResult;
    Engine::WeakPtr<Engine::GameObject> camOCRResult;
    Engine::WeakPtr<MarkHighlighter> markHighlighter;
    std::vector<ExportStrip> resultImages;
    int totalScriptPart = 0;
    int currentScriptPart = -1;
    int lastTextureHeight = 0;
    bool isCalculating = false;
    float maxPdfHeight = 770;
    bool isForSharing = false;
    float timeCounter = 0;
    std::string generatedPdfPath;
    Engine::Color cameraBackground = Engine::Color::white();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::Routine Generate();
    Engine::Routine MoveWhenWritten();
    Engine::Routine ShareWhenWritten();
    void CaptureNextStrip();
    void ApplySizeColourAndSpacing(Engine::TextElement& element, TextTarget target);
    void ArmGradient();
    // The export element has its font, and no font bundle is loading.
    bool FontReady() const;
    bool CustomBackground() const;

    Engine::WeakPtr<Screens::ScreenResultatManager> m_page;
    std::string m_fontName;
    bool m_running = false;
};

}
