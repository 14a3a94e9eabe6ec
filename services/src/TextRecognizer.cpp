#include "TextRecognizer.h"

#include "ScriptLanguageData.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace QuilboServices {

namespace {

// Enough detected characters to name the script of a page; the detector's default reads five times as many.
constexpr const char* kDetectionCharacters = "20";
// Images without a resolution are taken at this one, as the command-line tool does.
constexpr int kAssumedResolution = 70;
constexpr const char* kDetectionPack = "osd";

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

bool CancelWhenExpired(void* deadline, int)
{
    return static_cast<const Deadline*>(deadline)->Expired();
}

std::string TrimLine(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

}

struct TextRecognizer::Impl {
    std::string folder;
    ScriptLanguageData languageData;
    std::mutex mutex;
    std::map<std::string, std::vector<std::unique_ptr<tesseract::TessBaseAPI>>> idle;

    explicit Impl(std::string dataFolder)
        : folder(std::move(dataFolder))
        , languageData(ScriptLanguageData::InstalledPacks(folder))
    {
    }

    std::unique_ptr<tesseract::TessBaseAPI> Acquire(const std::string& packs)
    {
        {
            std::lock_guard lock(mutex);
            auto& list = idle[packs];
            if (!list.empty()) {
                auto engine = std::move(list.back());
                list.pop_back();
                return engine;
            }
        }
        auto engine = std::make_unique<tesseract::TessBaseAPI>();
        engine->SetVariable("debug_file", "/dev/null");
        bool detection = packs == kDetectionPack;
        auto mode = detection ? tesseract::OEM_TESSERACT_ONLY : tesseract::OEM_LSTM_ONLY;
        if (engine->Init(folder.c_str(), packs.c_str(), mode) != 0) {
            std::fprintf(stderr, "quilbo-services: could not load the language packs %s from %s\n", packs.c_str(),
                folder.c_str());
            return nullptr;
        }
        engine->SetVariable("debug_file", "/dev/null");
        if (detection) {
            engine->SetPageSegMode(tesseract::PSM_OSD_ONLY);
            engine->SetVariable("min_characters_to_try", kDetectionCharacters);
        } else {
            engine->SetPageSegMode(tesseract::PSM_AUTO);
        }
        return engine;
    }

    void Release(const std::string& packs, std::unique_ptr<tesseract::TessBaseAPI> engine)
    {
        engine->Clear();
        std::lock_guard lock(mutex);
        idle[packs].push_back(std::move(engine));
    }

    static void SetPage(tesseract::TessBaseAPI& engine, Pix* pix)
    {
        engine.SetImage(pix);
        if (pixGetXRes(pix) <= 0 || pixGetYRes(pix) <= 0)
            engine.SetSourceResolution(kAssumedResolution);
    }

    std::string DetectScript(Pix* pix)
    {
        auto engine = Acquire(kDetectionPack);
        if (!engine)
            return {};
        SetPage(*engine, pix);
        int degrees = 0;
        float orientationConfidence = 0;
        const char* scriptName = nullptr;
        float scriptConfidence = 0;
        std::string script;
        if (engine->DetectOrientationScript(&degrees, &orientationConfidence, &scriptName, &scriptConfidence)
            && scriptName)
            script = scriptName;
        Release(kDetectionPack, std::move(engine));
        return script;
    }

    static void ReadResults(tesseract::TessBaseAPI& engine, RecognisedPage& page)
    {
        std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator());
        if (!it)
            return;
        it->Begin();
        bool anyLine = false;
        bool paragraphStarts = false;
        do {
            if (it->Empty(tesseract::RIL_TEXTLINE))
                continue;
            paragraphStarts = paragraphStarts || it->IsAtBeginningOf(tesseract::RIL_PARA)
                || it->IsAtBeginningOf(tesseract::RIL_BLOCK);
            std::unique_ptr<char[]> raw(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            std::string line = TrimLine(raw ? raw.get() : "");
            if (line.empty())
                continue;
            if (anyLine)
                page.text += paragraphStarts ? "\n\n" : "\n";
            page.text += line;
            anyLine = true;
            paragraphStarts = false;
        } while (it->Next(tesseract::RIL_TEXTLINE));

        double sum = 0;
        int words = 0;
        it->Begin();
        do {
            if (it->Empty(tesseract::RIL_WORD))
                continue;
            std::unique_ptr<char[]> word(it->GetUTF8Text(tesseract::RIL_WORD));
            if (!word || word[0] == '\0')
                continue;
            sum += it->Confidence(tesseract::RIL_WORD);
            ++words;
        } while (it->Next(tesseract::RIL_WORD));
        if (words > 0)
            page.confidence = std::clamp(sum / words / 100.0, 0.0, 1.0);
    }
};

TextRecognizer::TextRecognizer(std::string languageDataFolder)
    : impl(std::make_unique<Impl>(std::move(languageDataFolder)))
{
    setMsgSeverity(L_SEVERITY_NONE);
}

TextRecognizer::~TextRecognizer() = default;

void TextRecognizer::Preload()
{
    for (const std::string& packs : { std::string(kDetectionPack), impl->languageData.ForScript("Latin") }) {
        if (packs.empty())
            continue;
        if (auto engine = impl->Acquire(packs))
            impl->Release(packs, std::move(engine));
    }
}

RecognitionOutcome TextRecognizer::Recognise(std::string_view imageBytes, const Deadline& deadline)
{
    // The recogniser's parallel loops spin up a team of threads per line; with several pages read at once, or a
    // busy machine, the spinning costs several times the work. One thread per page serves a server better. The
    // setting belongs to the calling thread.
    omp_set_max_active_levels(0);

    RecognitionOutcome outcome;
    auto data = reinterpret_cast<const l_uint8*>(imageBytes.data());
    l_int32 format = 0, width = 0, height = 0, bitsPerSample = 0, samples = 0, colormap = 0;
    if (imageBytes.empty()
        || pixReadHeaderMem(data, imageBytes.size(), &format, &width, &height, &bitsPerSample, &samples, &colormap)
            != 0) {
        outcome.status = RecognitionStatus::Undecodable;
        return outcome;
    }
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) {
        outcome.status = RecognitionStatus::TooLarge;
        return outcome;
    }
    PixPtr decoded(pixReadMem(data, imageBytes.size()));
    PixPtr gray(decoded ? pixConvertTo8(decoded.get(), 0) : nullptr);
    if (!gray) {
        outcome.status = RecognitionStatus::Undecodable;
        return outcome;
    }
    decoded.reset();
    if (deadline.Expired()) {
        outcome.status = RecognitionStatus::TimedOut;
        return outcome;
    }

    RecognisedPage& page = outcome.page;
    page.script = impl->DetectScript(gray.get());
    page.languagePacks = impl->languageData.ForScript(page.script);
    if (deadline.Expired()) {
        outcome.status = RecognitionStatus::TimedOut;
        return outcome;
    }
    auto engine = page.languagePacks.empty() ? nullptr : impl->Acquire(page.languagePacks);
    if (!engine) {
        outcome.status = RecognitionStatus::Failed;
        return outcome;
    }
    Impl::SetPage(*engine, gray.get());
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &CancelWhenExpired;
    monitor.cancel_this = const_cast<Deadline*>(&deadline);
    int result = engine->Recognize(&monitor);
    if (deadline.Expired()) {
        outcome.status = RecognitionStatus::TimedOut;
    } else if (result != 0) {
        outcome.status = RecognitionStatus::Failed;
    } else {
        Impl::ReadResults(*engine, page);
        outcome.status = RecognitionStatus::Recognised;
    }
    impl->Release(page.languagePacks, std::move(engine));
    return outcome;
}

}
