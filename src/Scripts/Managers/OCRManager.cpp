/*
 * Turns the current input into recognised text, and recognised text into a translation, in
 * coroutines that wait without blocking the frame. An image or PDF page is encoded as JPEG and
 * sent through a directly configured provider or through WebServiceSender. The answer is written
 * to CloudServiceContentStore before the language is looked up and the end event fires.
 * Translation takes its text and languages from that store and the settings, or from the page
 * results while a PDF is read. The input must therefore be set before LaunchProcessing, and
 * LaunchTranslation works on what an earlier run left behind.
 */
#include "Scripts/Managers/OCRManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Texture2D.h"
#include "Platform/Aws/AwsCredentialsLoader.h"
#include "Platform/Jpeg/JpegEncoder.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Configuration/Configuration.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/ClipboardManager.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/CloudTranslator/ICloudTranslator.h"
#include "Scripts/Tools/CloudService/ICloudService.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Rendering/CameraRendering.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/Tools/WebService/WebServiceSender.h"
#include "Scripts/UI/CorvaneSwitch.h"

#include <cstring>
#include <exception>

namespace Corvane::Scripts::Managers {

using Tools::CloudService::CloudServiceContentStore;
using Tools::Service::PdfService;
using Tools::Stores::TemporaryPdfResults;

// Defined here, where ICloudService and ICloudTranslator are complete: the header only declares
// them, and a unique_ptr needs the full type to delete its object.
OCRManager::OCRManager() = default;
OCRManager::~OCRManager() = default;

void OCRManager::Awake()
{
    instance.Set(this);
    // No cloud credentials are copied out of the package: a deployment that uses the direct providers names its
    // own credentials file.
    static_cast<void>(StartCoroutine(ResetHandWrittenMode()));
}

Engine::Routine OCRManager::ResetHandWrittenMode()
{
    // Every start of the app begins in printed-text mode.
    // Named waits: GCC 12 destroys a temporary inside co_await twice.
    Engine::WaitUntil capturePage([] { return static_cast<bool>(Screens::ScreenCaptureManager::instance); });
    // Waits until both instances exist before resetting anything; without the first wait, a page
    // that wakes later would miss the toggle reset at the end.
    co_await capturePage;
    Engine::WaitUntil settingsStore([] { return static_cast<bool>(Tools::Storage::AppStorageManager::instance); });
    co_await settingsStore;
    WebServiceManager::SaveBoolSetting("HandWrittenMode", false);
    isReadingHandWritten = false;
    // The page is looked up again because the wait for the settings store may have lasted several
    // frames since it was first seen.
    if (auto* page = Screens::ScreenCaptureManager::instance.get(); page && page->handWrittenToggle)
        page->handWrittenToggle->SetToggle(false);
}

// Shares ownership of the image and makes it the input in place of a PDF. A null texture is
// accepted and leaves no input, so a later image run ends in error.
void OCRManager::SetOCRTextureToProcess(std::shared_ptr<Engine::Texture2D> tex)
{
    _loadedTexture = std::move(tex);
    if (_loadedTexture)
        _loadedTexture->Apply();
    isReadingPDF = false;
}

bool OCRManager::SetOCRPdfToProcess(const std::string& path)
{
    // A new service for every file; it replaces the previous one as it wakes.
    auto* pdf = gameObject()->AddComponent<PdfService>();
    if (!pdf->Init(path)) {
        // No half-made service, and no earlier image left to be recognised in the file's place.
        Engine::GameObject::Destroy(pdf);
        isReadingPDF = false;
        CleanPreview();
        return false;
    }
    // An earlier image may still be held in _loadedTexture; this flag makes InputJpeg pass it over
    // in favour of the PDF page.
    isReadingPDF = true;
    return true;
}

void OCRManager::GrabOCRTextureFromCamera()
{
    if (auto* rendering = Tools::Rendering::CameraRendering::instance.get())
        rendering->Capture();
    else
        Engine::Debug::LogError("No photo taken: there is no camera capture");
}

// Drops only this manager's reference, so a texture shared elsewhere lives on. The counter rises
// on each call, even when there was no image to drop.
void OCRManager::CleanPreview()
{
    _loadedTexture.reset();
    ++previewCleanings;
}

std::string OCRManager::GetAWS(int index) const
{
    if (index < 0)
        return {};
    // Resolved at each call and not kept in a member. Credentials that cannot be resolved give the
    // same empty string as a negative index, so callers must treat empty as "none".
    auto credentials = Platform::Aws::AwsCredentialsLoader::Resolve();
    if (!credentials)
        return {};
    return index == 0 ? credentials->accessKeyId : credentials->secretAccessKey;
}

// Returns while the run is still going on; its outcome arrives through WebServiceManager's events.
void OCRManager::LaunchProcessing(bool hasResultfromClipboard)
{
    cloudService = cloudServiceFactory.Create(ocrKey);
    if (auto* app = AppManager::instance.get())
        app->availableLanguages = cloudService->IdentifyAvailableLanguages();
    if (hasResultfromClipboard) {
        if (auto* clipboard = ClipboardManager::instance.get()) {
            clipboard->ClipboardProcessing();
        } else {
            // No run was begun on this path, so the error is fired without a run number. Without
            // it, listeners would get no end to the request.
            Engine::Debug::LogError("Pasted text not processed: no clipboard manager");
            if (auto* events = WebServiceManager::instance.get())
                events->FireTextError();
        }
        return;
    }
    static_cast<void>(StartCoroutine(OcrProcessing()));
}

std::optional<std::string> OCRManager::EncodeJpeg(const Engine::Texture2D& image)
{
    const auto& pixels = image.GetPixels32();
    static_assert(sizeof(Engine::Color32) == 4);
    // Four bytes for each pixel: a 2 x 2 image has 4 pixels and needs 16 bytes. The assertion
    // above guards this size, on which the block copy depends.
    std::vector<uint8_t> rgba(pixels.size() * 4);
    // The data pointer of an empty vector may be null, which memcpy must not be given even for
    // zero bytes.
    if (!pixels.empty())
        std::memcpy(rgba.data(), pixels.data(), rgba.size());
    // The row order has to match the pixel array, which is passed as starting with the bottom row;
    // the other order would send the image upside down.
    return Platform::JpegEncoder::EncodeRgba(rgba, image.width(), image.height(), Platform::JpegEncoder::RowOrder::BottomUp, kJpegQuality);
}

// isReadingPDF alone chooses the source. A PDF page without an image ends here with nothing and
// does not fall back to the loaded texture, which would be recognised in the page's name.
std::optional<std::string> OCRManager::InputJpeg()
{
    std::shared_ptr<Engine::Texture2D> image;
    if (isReadingPDF) {
        auto* pdf = PdfService::instance.get();
        if (!pdf) {
            Engine::Debug::LogError("PDF page not recognised: no PDF open");
            return std::nullopt;
        }
        // The fetch precedes the request for the image, and both use the same page number.
        pdf->FetchPDFImage(pdf->requestedPdfPage);
        image = pdf->GetImageOfPage(pdf->requestedPdfPage);
        if (!image) {
            Engine::Debug::LogError("PDF page {0} not recognised: the page gave no image", pdf->requestedPdfPage);
            return std::nullopt;
        }
    } else {
        image = _loadedTexture;
        if (!image) {
            Engine::Debug::LogError("Nothing recognised: no image to send");
            return std::nullopt;
        }
    }
    auto jpeg = EncodeJpeg(*image);
    if (!jpeg)
        Engine::Debug::LogError("Image of {0} x {1} not recognised: it could not be encoded as JPEG", image->width(), image->height());
    return jpeg;
}

// Gets an answer by one of two roads, writes it to the store, files it under its PDF page and
// fires one end event. A road that fails leaves the answer empty, so input, network and time-out
// failures all meet in the last error branch.
Engine::Routine OCRManager::OcrProcessing()
{
    // Taken before the first wait and handed back with the end event, which ties that event to
    // this run. It is 0 when there is no manager to fire one.
    const uint64_t run = WebServiceManager::instance ? WebServiceManager::instance->BeginRun() : 0;
    // The direct road later takes a non-empty humanContent as proof of success, so text left by an
    // earlier run must go first.
    CloudServiceContentStore::humanContent.clear();
    std::string detectedCode;
    const Tools::Language::LanguageStorage* languageRow = nullptr;
    std::optional<ExtractionResult> answer;

    // An empty name selects the WebServiceSender road; a configured one replaces the service that
    // LaunchProcessing created.
    const std::string directProvider = Platform::PlatformServices::Config().GetString("directRecognitionProvider");
    // Only the bytes of this run's own input are ever sent; with none, nothing is sent.
    if (auto jpeg = InputJpeg(); jpeg && !directProvider.empty()) {
        // The provider writes the store; its language step then names the language, as the extraction answer does.
        cloudService = cloudServiceFactory.Create(directProvider);
        // One deadline covers both steps of this road: if recognition takes 70 s, 20 of the 90 s
        // remain for the language.
        const double deadline = Engine::Time::realtimeSinceStartupAsDouble() + kImageRunBoundSeconds;
        auto recognition = cloudService->IdentifyTextContent(*jpeg);
        Engine::WaitUntil recognised([recognition, deadline] {
            return recognition.IsCompleted() || Engine::Time::realtimeSinceStartupAsDouble() >= deadline;
        });
        co_await recognised;
        // The wait also ends at the deadline, so completion is tested again. A faulted or empty
        // recognition skips the language step and leaves no answer.
        if (recognition.IsCompleted() && !recognition.IsFaulted() && !CloudServiceContentStore::humanContent.empty()) {
            const std::string uiLanguage = WebServiceManager::ReadSetting("language");
            auto identification = cloudService->IdentifyTextLanguage(CloudServiceContentStore::humanContent,
                Tools::Language::QuilboLanguage::GetCodeLanguage(uiLanguage));
            Engine::WaitUntil identified([identification, deadline] {
                return identification.IsCompleted() || Engine::Time::realtimeSinceStartupAsDouble() >= deadline;
            });
            co_await identified;
            // The store's values are copied into this run's own answer, so that both roads
            // continue in the same form.
            if (identification.IsCompleted() && !identification.IsFaulted())
                answer = ExtractionResult { CloudServiceContentStore::humanContent,
                    CloudServiceContentStore::globalConfidence, CloudServiceContentStore::languages };
        }
        if (!answer)
            Engine::Debug::LogError("Direct recognition through {0} gave no usable text", directProvider);
    } else if (jpeg) {
        auto sender = std::make_shared<WebServiceSender>();
        if (sender->IdentifyTextContent(*jpeg)) {
            // The loop looks once per kAnswerCheckSeconds, so an answer can be noticed about a
            // second late and the bound overrun by about as much.
            const double deadline = Engine::Time::realtimeSinceStartupAsDouble() + kImageRunBoundSeconds;
            // The sender follows the strategy that carries the request, merged into a waiting one or not.
            while (!sender->strategy->ocrFinished && Engine::Time::realtimeSinceStartupAsDouble() < deadline)
                co_await Engine::WaitForSecondsRealtime(kAnswerCheckSeconds);
            if (!sender->strategy->ocrFinished)
                Engine::Debug::LogError("Text recognition: no answer within {0} s", kImageRunBoundSeconds);
        }
        // Tested outside the block above, so a strategy already finished when the request was
        // refused is still read. One that finished without a result leaves the answer empty.
        if (sender->strategy->ocrFinished)
            answer = sender->strategy->result;
    }

    // Another request's answer may have reached the store meanwhile: this run reports its own.
    if (answer)
        answer->WriteToStore();
    // Taken from the answer and not from the store, where text from another request could pass for
    // this run's.
    const std::string text = answer ? answer->text : std::string();
    auto* events = WebServiceManager::instance.get();
    if (!text.empty()) {
        if (events)
            events->LanguageIdentifierProcessing();
        // Read after LanguageIdentifierProcessing has had its turn; read earlier, it could be the
        // code stored before this run's answer.
        detectedCode = WebServiceManager::ReadSetting("sourceLanguageCode");
        for (const auto& row : Tools::Language::QuilboLanguage::languageStorage) {
            // A row with the right code that is not meant for OCR is passed over, and the first
            // row meeting both conditions ends the search. The pointer afterwards serves only to
            // tell whether one was found.
            if (row.isoLanguage.Code == detectedCode && row.languageFeatureFlag.IsForOcr) {
                languageRow = &row;
                break;
            }
        }
        // Filed before the language is judged, so a page in a language without an OCR row is
        // stored although its run ends in onTextError. PdfResultNavigator later finds the page
        // through HasPage.
        if (isReadingPDF) {
            if (auto* pdf = PdfService::instance.get(); pdf && TemporaryPdfResults::instance) {
                TemporaryPdfResults::instance->AddResult(text, pdf->requestedPdfPage);
                TemporaryPdfResults::instance->AddConfidence(CloudServiceContentStore::globalConfidence, pdf->requestedPdfPage);
            }
        }
    }

    // With nobody to notify, the run ends here; its text is already in the store.
    if (!events)
        co_return;
    if (text.empty() || detectedCode.empty() || !languageRow) {
        if (!text.empty())
            Engine::Debug::LogWarning("Recognised text in '{0}', a language not recognised by the app", detectedCode);
        events->FireTextError(run);
    } else {
        Analytics::instance()->AddOCREvent(CloudServiceContentStore::lineCount, CloudServiceContentStore::wordCount);
        events->FireTextRecognized(text, run);
    }
}

void OCRManager::LaunchTranslation()
{
    // Replaces the translator even while an earlier translation is waiting. That routine must not
    // use the member until it has checked that it is still the latest.
    translator = cloudServiceFactory.CreateTranslator(translatorKey);
    m_translating = true;
    // The number is raised before the routine starts, and the routine keeps its own copy. If a
    // second launch raises the counter to 2, the first routine finds 1 against 2 and stays silent.
    static_cast<void>(StartCoroutine(TranslationProcessing(++m_translations)));
}

Engine::Routine OCRManager::TranslationProcessing(uint64_t translation)
{
    std::string target = WebServiceManager::ReadSetting("targetLanguageCode");
    // Only the local value is resolved; the setting keeps "auto", so a later change of interface
    // language is followed by the next translation.
    if (target == "auto") {
        const std::string uiLanguage = Tools::Translation::LanguageManager::instance
            ? Tools::Translation::LanguageManager::instance->currentLanguage
            : WebServiceManager::ReadSetting("language");
        target = Tools::Language::QuilboLanguage::GetCodeLanguage(uiLanguage);
    }
    CloudServiceContentStore::targetLanguage = target;

    std::string source = WebServiceManager::ReadSetting("sourceLanguageCode");
    // With no detected language the source stays "auto", for the service to detect.
    if (source == "auto" && !CloudServiceContentStore::languages.empty())
        source = CloudServiceContentStore::languages.front();
    // Unlike the target, the resolved source is written back: with "fr" first in the detected
    // languages, later reads find "fr" and no longer "auto".
    WebServiceManager::SaveSetting("sourceLanguageCode", source);
    CloudServiceContentStore::sourceLanguage = source;

    std::string text = CloudServiceContentStore::humanContent;
    // The store holds the last recognised text, while the reader may have gone back to an earlier
    // page. The text filed under the page in use therefore takes precedence.
    if (isReadingPDF) {
        auto* pdf = PdfService::instance.get();
        if (auto* store = TemporaryPdfResults::instance.get(); pdf && store && store->HasPage(pdf->requestedPdfPage))
            text = store->GetPageResult(pdf->requestedPdfPage);
    }

    auto task = translator->StartTranslation(text);
    if (auto* events = WebServiceManager::instance.get())
        static_cast<void>(events->StartCoroutine(events->WaitForTaskCompletion(task)));
    // The answer never reaches the callbacks in the launch's own frame, however fast the service: the launcher's
    // later steps of that frame (indicators, speech) must not undo what the callback shows.
    co_await Engine::NextFrame {};
    // No deadline applies here, so IsTranslating stays true until the latest task completes.
    Engine::WaitUntil translated([task] { return task.IsCompleted(); });
    co_await translated;
    Analytics::instance()->AddTranslationEvent(CloudServiceContentStore::targetLanguage, CloudServiceContentStore::sourceLanguage);
    const bool latest = translation == m_translations;
    // An older routine leaves the flag alone because the newer one is still running. It is cleared
    // before the callbacks, so a handler that launches another translation does not have its flag
    // reset afterwards.
    if (latest)
        m_translating = false;
    // Copied before the call: the handler may set a new one.
    auto failed = [this] {
        if (auto handler = onTranslationFailed)
            handler();
    };
    if (task.IsFaulted()) {
        try {
            // Called only for the exception it rethrows, whose message goes to the log.
            task.Result();
        } catch (const std::exception& error) {
            Engine::Debug::LogError("Translation failed -> {0}", error.what());
        }
        if (latest)
            failed();
        co_return;
    }
    // A later translation replaced this one's translator: its answer, if any, was dropped.
    if (!latest) {
        Engine::Debug::Log("Translation into '{0}' ended unused: a later one was started", target);
        co_return;
    }

    auto* events = WebServiceManager::instance.get();
    // Past the check above, the member is still this translation's own translator, so the detected
    // language belongs to this text.
    const std::string detected = translator->GetLastLanguageDetected();
    if (events)
        events->lastLanguageDetected = detected;
    // The task only signals the end; the translated text itself is read from the store.
    if (CloudServiceContentStore::translatedHumanContent.empty()) {
        Engine::Debug::LogWarning("Translation into '{0}' came back empty", target);
        failed();
    } else if (onTextTranslated) {
        // The copy keeps the function alive while it runs, even if the handler replaces or clears
        // onTextTranslated.
        auto handler = onTextTranslated;
        handler(CloudServiceContentStore::translatedHumanContent, detected);
    }
}

}
