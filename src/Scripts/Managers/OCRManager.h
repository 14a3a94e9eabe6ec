#pragma once
// Keeps the current input (an image, or a page of an imported PDF) and runs its recognition through the
// extraction service; starts translations of the recognised text.
//
// A run ends with exactly one of WebServiceManager's onTextRecognized or onTextError: an input that cannot be
// encoded, an answer that cannot be used, or no answer within kImageRunBoundSeconds all end in onTextError.
//
//   OCRManager::instance->SetOCRTextureToProcess(texture);
//   OCRManager::instance->LaunchProcessing(false);

#include "Engine/Core/Component.h"
#include "Scripts/Tools/CloudService/CloudServiceFactory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Corvane::Scripts::Tools::CloudService {
class ICloudService;
namespace CloudTranslator {
class ICloudTranslator;
}
}

namespace Corvane::Scripts::Managers {

class OCRManager : public Engine::Component {
public:
    using OCROnTranslated = std::function<void(const std::string& result, const std::string& sourceLanguage)>;

    static inline Engine::StaticInstance<OCRManager> instance;

    static constexpr int kJpegQuality = 75;
    static constexpr double kAnswerCheckSeconds = 1.0;
    // Beside the requests' own time-outs: a run never waits longer than this for its answer.
    static constexpr double kImageRunBoundSeconds = 90.0;

    OCRManager();
    ~OCRManager() override;

    void SetOCRTextureToProcess(std::shared_ptr<Engine::Texture2D> tex);
    // False (logged) when the file cannot be read as a PDF: then no PDF is the input and no service is left.
    bool SetOCRPdfToProcess(const std::string& path);
    void GrabOCRTextureFromCamera();
    void CleanPreview();
    // 0: the Amazon access key id; above 0: the secret key; below 0: empty. Read at run time, never built in.
    std::string GetAWS(int index) const;

    // Chooses the provider, publishes its languages, then starts the clipboard run or the image run.
    void LaunchProcessing(bool hasResultfromClipboard);
    Engine::Routine OcrProcessing();
    // A new translator, then the translation start. Only the latest translation fires a callback, on a later
    // frame: onTextTranslated with a translation, onTranslationFailed when it failed or came back empty. One started
    // before it ends without a callback.
    void LaunchTranslation();
    // The latest translation started has not ended yet (its callback, if any, not fired).
    bool IsTranslating() const { return m_translating; }

    // The image as JPEG at kJpegQuality; nothing when it cannot be encoded.
    static std::optional<std::string> EncodeJpeg(const Engine::Texture2D& image);

    OCROnTranslated onTextTranslated;
    std::function<void()> onTranslationFailed;
    Tools::CloudService::CloudServiceFactory cloudServiceFactory;
    std::unique_ptr<Tools::CloudService::ICloudService> cloudService;
    std::string ocrKey = Tools::CloudService::CloudServiceFactory::GOOGLE_VISION_ID;
    std::unique_ptr<Tools::CloudService::CloudTranslator::ICloudTranslator> translator;
    std::string translatorKey = Tools::CloudService::CloudServiceFactory::AWS_TRANSLATE;
    std::string AWSRegion = "eu-central-1";
    std::shared_ptr<Engine::Texture2D> _loadedTexture;
    bool isReadingPDF = false;
    bool isReadingHandWritten = false;
    int previewCleanings = 0;

protected:
    void Awake() override;

private:
    Engine::Routine TranslationProcessing(uint64_t translation);
    Engine::Routine ResetHandWrittenMode();
    // The bytes to send for the current input; nothing when there is no input or it cannot be encoded.
    std::optional<std::string> InputJpeg();

    uint64_t m_translations = 0;
    bool m_translating = false;
};

}
