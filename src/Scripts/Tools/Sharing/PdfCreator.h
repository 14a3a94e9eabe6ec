#pragma once
// Writes an export's strips into the PDF file, one strip a little over every 0.1 s. Each strip is joined under the
// rows carried from the one before and cut above the text rows its lower edge crosses, which go on to the top of
// the next one, so no line is cut in two; the last strip keeps every row. A strip whose every row is text is kept
// whole and carries nothing.
//
//     creator->ExportPdf(std::move(strips), path, root, background);   // then pdfGenerated, or failed
//
// A failure (the file cannot be made, a strip cannot be drawn, the file cannot be finished) sets `failed`, removes
// the partial file and stops the loader's wait, as the end of a good file does. The creator owns the strips; one
// is made per export (the newest is `instance`; making one destroys an older one's object). Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Scripts/Tools/Rendering/ExportStrip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
namespace UI {
class PdfWriter;
}
}

namespace Corvane::Scripts::Tools::Sharing {

class PdfCreator : public Engine::Component {
public:
    static inline Engine::StaticInstance<PdfCreator> instance;

    PdfCreator();
    ~PdfCreator() override;

    // `root`: the tree the strips are bands of; `background`: the colour rows are told from text by.
    void ExportPdf(std::vector<Rendering::ExportStrip> sourceImage, const std::string& PdfFullPath, Engine::GameObject* root, Engine::Color background);
    void CreateMultiPagePDF(std::vector<Rendering::ExportStrip> images);

    std::string pdfPath;
    std::vector<Rendering::ExportStrip> sourceImages;
    std::unique_ptr<Engine::UI::PdfWriter> currentDoc;
    float maxWidth = 0;
    int currentScriptPart = -1;
    int totalScriptPart = 0;
    bool isCalculating = false;
    float timeCounter = 0;
    bool pdfGenerated = false;
    bool failed = false;
    int previousRowOffset = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void AddNextImage();
    bool CreatePageFromImage(int k);
    void Fail(const std::string& why);
    void StopLoaderWait();
    void ResetCreator();

    Engine::WeakPtr<Engine::GameObject> m_root;
    Engine::Color m_background = Engine::Color::white();
};

}
