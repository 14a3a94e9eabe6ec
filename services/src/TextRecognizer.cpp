#include "TextRecognizer.h"

#include "IdleEngineCache.h"
#include "ScriptLanguageData.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// The page at no more than the pixels the recogniser is given; the page itself when it is small enough.
PixPtr ScaledForRecognition(PixPtr page)
{
    double pixels = static_cast<double>(pixGetWidth(page.get())) * pixGetHeight(page.get());
    if (pixels <= TextRecognizer::kRecognitionPixels)
        return page;
    // A hair under the exact factor, as the scaled sizes are rounded to the nearest pixel.
    auto scale = static_cast<l_float32>(std::sqrt(TextRecognizer::kRecognitionPixels / pixels) * 0.999);
    // Leptonica maps areas for a strong reduction, which keeps thin strokes that sampling would drop.
    return PixPtr(pixScale(page.get(), scale, scale));
}

}

struct TextRecognizer::Impl {
    std::string folder;
    ScriptLanguageData languageData;
    IdleEngineCache<tesseract::TessBaseAPI> idle { kMaxIdleEngines };

    explicit Impl(std::string dataFolder)
        : folder(std::move(dataFolder))
        , languageData(ScriptLanguageData::InstalledPacks(folder))
    {
    }

    std::unique_ptr<tesseract::TessBaseAPI> Acquire(const std::string& packs)
    {
        if (auto engine = idle.Take(packs))
            return engine;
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
        // What does not fit is freed here, outside the cache's lock: freeing the models takes a while.
        auto givenUp = idle.Put(packs, std::move(engine));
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

    RecognitionOutcome Read(std::string_view imageBytes, const Deadline& deadline)
    {
        // The recogniser's parallel loops spin up a team of threads per line; with several pages read at once, or
        // a busy machine, the spinning costs several times the work. One thread per page serves a server better.
        // The setting belongs to the calling thread.
        omp_set_max_active_levels(0);

        RecognitionOutcome outcome;
        auto timedOut = [&outcome] {
            outcome.status = RecognitionStatus::TimedOut;
            return outcome;
        };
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
        decoded.reset();
        if (gray)
            gray = ScaledForRecognition(std::move(gray));
        if (!gray) {
            outcome.status = RecognitionStatus::Undecodable;
            return outcome;
        }
        if (deadline.Expired())
            return timedOut();

        RecognisedPage& page = outcome.page;
        page.width = pixGetWidth(gray.get());
        page.height = pixGetHeight(gray.get());
        page.script = DetectScript(gray.get());
        page.languagePacks = languageData.ForScript(page.script);
        if (deadline.Expired())
            return timedOut();
        auto engine = page.languagePacks.empty() ? nullptr : Acquire(page.languagePacks);
        if (!engine) {
            outcome.status = RecognitionStatus::Failed;
            return outcome;
        }
        SetPage(*engine, gray.get());
        tesseract::ETEXT_DESC monitor;
        monitor.cancel = &CancelWhenExpired;
        monitor.cancel_this = const_cast<Deadline*>(&deadline);
        int result = engine->Recognize(&monitor);
        if (deadline.Expired()) {
            outcome.status = RecognitionStatus::TimedOut;
        } else if (result != 0) {
            outcome.status = RecognitionStatus::Failed;
        } else {
            ReadResults(*engine, page);
            outcome.status = RecognitionStatus::Recognised;
        }
        Release(page.languagePacks, std::move(engine));
        return outcome;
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
        int block = -1;
        int paragraph = -1;
        int line = -1;
        it->Begin();
        do {
            if (it->Empty(tesseract::RIL_WORD))
                continue;
            std::unique_ptr<char[]> word(it->GetUTF8Text(tesseract::RIL_WORD));
            if (!word || word[0] == '\0')
                continue;
            sum += it->Confidence(tesseract::RIL_WORD);
            ++words;
            // The counters move on at each start, so the first word of the page opens block, paragraph and line 0.
            block += it->IsAtBeginningOf(tesseract::RIL_BLOCK) ? 1 : 0;
            paragraph += it->IsAtBeginningOf(tesseract::RIL_PARA) ? 1 : 0;
            line += it->IsAtBeginningOf(tesseract::RIL_TEXTLINE) ? 1 : 0;
            RecognisedWord placed { word.get(), it->Confidence(tesseract::RIL_WORD) };
            it->BoundingBox(tesseract::RIL_WORD, &placed.left, &placed.top, &placed.right, &placed.bottom);
            placed.block = std::max(block, 0);
            placed.paragraph = std::max(paragraph, 0);
            placed.line = std::max(line, 0);
            page.words.push_back(std::move(placed));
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
    RecognitionOutcome outcome = impl->Read(imageBytes, deadline);
    // A large page leaves hundreds of megabytes free in the allocator; without this they stay with the process.
    malloc_trim(0);
    return outcome;
}

}
