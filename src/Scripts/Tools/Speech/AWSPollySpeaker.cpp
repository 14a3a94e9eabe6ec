/*
 * Turns a text into spoken audio and follows it word by word. A reading settles the voice, cuts
 * the escaped text into packets, has workers synthesise marks and then sound, and renames both
 * finished files into place. Loading the clip also aligns the marks with the displayed words and
 * starts the clock that the frame step advances to choose the words to publish. The playback state
 * is static, so a reading can outlive the component that began it; its generation number tells it,
 * after a wait, whether to go on.
 */
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Time.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/IAudioPlayer.h"
#include "Platform/Aws/AwsClientConfigFrom.h"
#include "Platform/Aws/PollyClient.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/Speech/EnumerableEx.h"
#include "Scripts/Tools/Speech/SpeechFiles.h"
#include "Scripts/Tools/SpeechToText/WordTextHighlight.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Speech {

namespace {

using Platform::PlatformServices;
using Storage::AppStorageManager;

// One list object per aligned group, made when playback starts, so a group publishes the same object every frame.
std::vector<AWSPollySpeaker::WordList> s_groupLists;
std::optional<Engine::Task<void>> s_voicesFetch;

AWSPollySpeaker::WordList MakeList(std::vector<int> words) { return std::make_shared<const std::vector<int>>(std::move(words)); }

std::vector<Voice> ToVoices(const std::vector<Platform::Aws::PollyVoice>& polly)
{
    std::vector<Voice> voices;
    voices.reserve(polly.size());
    for (const auto& voice : polly)
        voices.push_back({ voice.id, voice.name, voice.gender, voice.languageCode, voice.supportedEngines });
    return voices;
}

int StoredInt(const std::string& key, int fallback)
{
    AppStorageManager* store = AppStorageManager::instance.get();
    return store ? store->GetIntAppDataValueFromKey(key) : fallback;
}

std::string LanguagePart(const std::string& isoCode) { return isoCode.substr(0, isoCode.find('-')); }

void WriteWhole(std::ofstream& out, const std::string& bytes, const std::string& path)
{
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("the speech file " + path + " cannot be written");
}

}

Platform::Aws::AwsClientConfig AWSPollySpeaker::ConfiguredClientConfig() { return Platform::Aws::AwsClientConfigFrom(PlatformServices::Config()); }

void AWSPollySpeaker::Reset()
{
    allVoices.clear();
    voiceIsoCode = "en-GB";
    actualVoiceID.clear();
    currentWordSpeaking = MakeList({ -1 });
    isTimerRunning = false;
    timer = -1;
    currentTextSaved.clear();
    lastVoiceID.clear();
    lastVoiceVelocity.clear();
    textpackets.clear();
    savedPackets.clear();
    wth.reset();
    hasWaitForHealthyFrame = true;
    languageChanged = false;
    voiceChanged = false;
    clientConfigSource = nullptr;
    s_groupLists.clear();
    s_voicesFetch.reset();
    // Counted on, not set back to 0: a synthesis still running holds an older number, which must
    // not come round again and look current.
    ++s_generation;
}

void AWSPollySpeaker::Awake()
{
    instance.Set(this);
    SpeechFiles::SetFolder(PlatformServices::Folders().DataFolder());
    textpackets.clear();
    // Shared and const: workers hold their own reference, so a call in progress keeps the client
    // alive after the speaker is destroyed.
    m_client = std::make_shared<const Platform::Aws::PollyClient>(clientConfigSource ? clientConfigSource() : ConfiguredClientConfig());
    static_cast<void>(getAvailableVoices());
}

void AWSPollySpeaker::OnDestroy()
{
    // Audio of a speaker that is gone would play on without anyone to stop it, and a speech it started would
    // still come to play.
    if (isTimerRunning || IsPlaying())
        Stop();
    ++s_generation;
}

Engine::Task<void> AWSPollySpeaker::getAvailableVoices()
{
    if (s_voicesFetch && !s_voicesFetch->IsCompleted())
        return *s_voicesFetch;
    auto client = m_client;
    // The client comes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while captures would die with this lambda object when the function returns.
    auto fetch = [](std::shared_ptr<const Platform::Aws::PollyClient> client) -> Engine::Task<void> {
        auto pages = Engine::RunOnWorker([client] {
            // Each page reaches the main thread whole; allVoices is only ever replaced there.
            auto all = client->DescribeAllVoices([](const std::vector<Platform::Aws::PollyVoice>& soFar) {
                Engine::MainThreadDispatcher::Post([voices = ToVoices(soFar)] { allVoices = voices; });
            });
            return all ? std::string() : all.Error().Describe();
        });
        // Errors end here as warnings, so awaiting this task does not raise for a failed fetch,
        // and Speak goes on with the voices it has or the fallback voice.
        try {
            const std::string failure = co_await pages;
            if (!failure.empty())
                Engine::Debug::LogWarning("The voice list is incomplete ({0} voices): {1}", allVoices.size(), failure);
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning("The voice list could not be fetched: {0}", error.what());
        }
    };
    s_voicesFetch = fetch(std::move(client));
    return *s_voicesFetch;
}

void AWSPollySpeaker::setVoiceCode(const std::string& vCulture)
{
    voiceCulture = "en";
    voiceIsoCode = "en-GB";
    for (const auto& row : Language::QuilboLanguage::languageStorage) {
        const auto& iso = row.isoLanguage;
        if (iso.Name == vCulture || iso.CompleteName == vCulture || iso.Code == vCulture) {
            voiceCulture = iso.Code;
            voiceIsoCode = iso.CodeISO;
            break;
        }
    }
    const bool on = vCulture != "N/A";
    // A speaker switched off does no frame work: audio left playing would run on with nothing to stop it.
    if (m_switchedOn && !on)
        Stop();
    m_switchedOn = on;
}

void AWSPollySpeaker::UpdateVoiceFromAppStorage()
{
    // -1 means no usable choice: no store, or a value that is not a whole number. setVoiceFromId
    // then takes the default voice of the language.
    int id = -1;
    if (AppStorageManager* store = AppStorageManager::instance.get()) {
        const auto value = store->GetJsonAppDataValueFromKey("speechVoiceID", LanguagePart(voiceIsoCode));
        if (value.is_number_integer())
            id = value.get<int>();
    }
    setVoiceFromId(id);
}

void AWSPollySpeaker::setVoiceFromId(int id)
{
    // The index is checked against the list as it is now; an empty list or an index past its end,
    // such as 60 with 60 voices, falls back to the language's voice.
    if (id < 0 || static_cast<size_t>(id) >= allVoices.size()) {
        actualVoiceID = GetVoiceIdFromIso();
        return;
    }
    const std::string& chosen = allVoices[static_cast<size_t>(id)].Id;
    // Compared before the assignment below, which would hide the change. The flag makes Speak
    // synthesise again even when told the files are already generated.
    if (actualVoiceID != chosen)
        voiceChanged = true;
    actualVoiceID = chosen;
}

std::string AWSPollySpeaker::VoiceLanguageKey() { return LanguagePart(voiceIsoCode); }

bool AWSPollySpeaker::SpeaksLanguage(const Voice& voice, const std::string& languageKey)
{
    const auto& engines = voice.SupportedEngines;
    return voice.LanguageCode.find(languageKey) != std::string::npos && std::find(engines.begin(), engines.end(), "standard") != engines.end();
}

// The first match in the service's order wins, so a language's default voice depends on that
// order; -1 when the list is empty or no voice fits.
int AWSPollySpeaker::GetVoiceIndexIfFound()
{
    const std::string language = VoiceLanguageKey();
    for (size_t i = 0; i < allVoices.size(); ++i) {
        if (SpeaksLanguage(allVoices[i], language))
            return static_cast<int>(i);
    }
    return -1;
}

std::string AWSPollySpeaker::GetVoiceIdFromIso()
{
    const int index = GetVoiceIndexIfFound();
    return index < 0 ? FALLBACK_VOICE : allVoices[static_cast<size_t>(index)].Id;
}

// Maps the stored speed, 1 to 5, to an SSML rate word. Without a store it is 2, "slow"; a number
// outside the range reads at "medium".
std::string AWSPollySpeaker::GetVoiceVelocity()
{
    switch (StoredInt("voiceSpeed", 2)) {
    case 1: return "x-slow";
    case 2: return "slow";
    case 3: return "medium";
    case 4: return "fast";
    case 5: return "x-fast";
    default: return "medium";
    }
}

std::string AWSPollySpeaker::CleanWordForPolly(const std::string& txt) { return SpeechToText::WordTextHighlight::CleanWordForPolly(txt); }

// Works through a shrinking view of the text: takes the first piece, moves its end back if it
// would split an entity, wraps it and drops it from the view. Piece sizes are in bytes, so they
// serve directly as positions in the view.
std::vector<std::string> AWSPollySpeaker::MakePackets(const std::string& escaped, const std::string& rate)
{
    std::vector<std::string> packets;
    std::string_view rest = escaped;
    // The first read raises for an empty text, as an empty speech must.
    static_cast<void>(EnumerableEx::SplitBy(rest, PACKET_LENGTH).begin());
    while (!rest.empty()) {
        auto pieces = EnumerableEx::SplitBy(rest, PACKET_LENGTH);
        size_t cut = (*pieces.begin()).size();
        if (cut < rest.size()) {
            // A cut inside "&amp;", "&lt;" or "&gt;" moves to just before its "&"; the next packet counts from there.
            const size_t amp = rest.substr(0, cut).rfind('&');
            // An entity at the very start is not moved: a cut of 0 would drop nothing from the
            // view and the loop would not end.
            if (amp != std::string_view::npos && amp > 0) {
                for (std::string_view entity : { "&amp;", "&lt;", "&gt;" }) {
                    // With "ab&amp;c" and a cut at 4, the "&" is at 2 and the entity ends at 7,
                    // past the cut, so the cut becomes 2. A cut at 7 falls just after the entity
                    // and stays.
                    if (rest.substr(amp, entity.size()) == entity && amp + entity.size() > cut) {
                        cut = amp;
                        break;
                    }
                }
            }
        }
        packets.push_back("<speak><prosody rate='" + rate + "'>" + std::string(rest.substr(0, cut)) + "</prosody></speak>");
        rest.remove_prefix(cut);
    }
    return packets;
}

// Synthesises the packets one after another and appends the answers to one file, noting for each
// the audio length or the number of mark lines. The first failure raises and removes the partial
// file; a whole file is handed to the caller, who must move or remove it.
Engine::Task<AWSPollySpeaker::GeneratedFile> AWSPollySpeaker::GenerateFile(Client client, std::vector<std::string> packets, std::string fileName, std::string format)
{
    // The generation in the name keeps two overlapping readings from writing to one file, and
    // using the final file's folder lets a plain rename put it in place.
    const std::string path = SpeechFiles::PATH() + fileName + "." + std::to_string(s_generation) + ".part";
    const std::string voice = actualVoiceID;
    auto write = Engine::RunOnWorker([client, packets = std::move(packets), path, voice, format] {
        // Declared before the stream, so on an exception the stream is closed first and the file
        // is removed after it.
        struct RemoveUnlessKept {
            const std::string& path;
            bool kept = false;
            ~RemoveUnlessKept()
            {
                std::error_code ignored;
                if (!kept)
                    std::filesystem::remove(path, ignored);
            }
        } partial { path };
        GeneratedFile file { path, {} };
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("the speech file " + path + " cannot be created");
        for (const std::string& packet : packets) {
            Platform::Aws::PollySynthesisRequest request;
            request.text = packet;
            request.voiceId = voice;
            if (format == "mp3") {
                request.outputFormat = Platform::Aws::PollyOutputFormat::Mp3;
            } else {
                request.outputFormat = Platform::Aws::PollyOutputFormat::Json;
                request.speechMarkTypes = { "word", "viseme" };
            }
            auto answer = client->SynthesizeSpeech(request);
            if (!answer)
                throw std::runtime_error("the synthesis of packet " + std::to_string(file.packets.size() + 1) + " failed: " + answer.Error().Describe());
            std::string& bytes = answer.Value().audio;
            SpeechPacket info;
            if (format == "mp3") {
                auto clip = Platform::AudioClip::FromMp3(bytes);
                if (!clip)
                    throw std::runtime_error("the audio of packet " + std::to_string(file.packets.size() + 1) + " cannot be read: " + clip.Error());
                // Rounded to whole milliseconds, 2.3456 s to 2346; StartTimer hands these lengths
                // on to place each packet's marks.
                info.audioLengthInMs = static_cast<int>(std::lround(clip.Value().lengthInSeconds * 1000));
                bytes = *clip.Value().mp3;
            } else {
                // A last mark without its line feed would run into the next packet's first.
                if (!bytes.empty() && bytes.back() != '\n')
                    bytes += '\n';
                info.markLines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
            }
            WriteWhole(out, bytes, path);
            file.packets.push_back(info);
        }
        out.close();
        if (!out)
            throw std::runtime_error("the speech file " + path + " cannot be written");
        partial.kept = true;
        return file;
    });
    co_return co_await write;
}

namespace {

// Removes the temporary file of a synthesis that failed or went stale.
struct TemporaryFiles {
    std::vector<std::string> paths;
    ~TemporaryFiles()
    {
        // Errors are dropped because this may run while another exception is on its way; after a
        // finished synthesis the files have been renamed and there is nothing to remove.
        std::error_code ignored;
        for (const auto& path : paths)
            std::filesystem::remove(path, ignored);
    }
};

void MoveInPlace(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
        throw std::runtime_error("the speech file " + to + " cannot be replaced: " + error.message());
}

}

// Three ways lead to playback: the caller vouches for the files, the text, voice and speed match
// the last synthesis, or new files are made. The text is taken by value because the caller's
// string may be gone once the coroutine has waited.
Engine::Task<void> AWSPollySpeaker::Speak(std::string text, SpeechState speechAlreadyGenerated)
{
    const uint64_t generation = ++s_generation;
    const Client client = m_client;
    if (allVoices.empty()) {
        // Started offline, the list may come now; without it every language speaks with the fallback voice.
        auto voices = getAvailableVoices();
        co_await voices;
        if (!IsCurrent(generation))
            co_return;
    }
    UpdateVoiceFromAppStorage();
    if (speechAlreadyGenerated == SpeechState::AlreadyGenerated && !voiceChanged) {
        auto load = LoadClip(generation);
        co_await load;
        co_return;
    }

    const std::string escaped = CleanWordForPolly(text);
    const std::string rate = GetVoiceVelocity();
    if (actualVoiceID.empty())
        actualVoiceID = GetVoiceIdFromIso();
    textpackets.clear();
    textpackets = MakePackets(escaped, rate);

    if (text != currentTextSaved || lastVoiceID != actualVoiceID || lastVoiceVelocity != rate) {
        // Unset until both files are whole: a failure part-way must never pass for a finished synthesis.
        currentTextSaved.clear();
        lastVoiceID.clear();
        lastVoiceVelocity.clear();
        savedPackets.clear();
        const std::string voice = actualVoiceID;
        TemporaryFiles temporary;
        auto marks = GenerateFile(client, textpackets, SpeechFiles::SPEECH_MARK_FILE_NAME, "json");
        GeneratedFile marksFile = co_await marks;
        temporary.paths.push_back(marksFile.temporaryPath);
        if (!IsCurrent(generation))
            co_return;
        auto audio = GenerateFile(client, textpackets, SpeechFiles::AUDIO_FILE_NAME, "mp3");
        GeneratedFile audioFile = co_await audio;
        temporary.paths.push_back(audioFile.temporaryPath);
        if (!IsCurrent(generation))
            co_return;
        // Nothing is awaited between the two moves, so no other reading can come in with one file
        // new and one old. If the second fails, the keys cleared above stay empty and a later
        // ToGenerate reading synthesises again.
        MoveInPlace(marksFile.temporaryPath, SpeechFiles::PATH() + SpeechFiles::SPEECH_MARK_FILE_NAME);
        MoveInPlace(audioFile.temporaryPath, SpeechFiles::PATH() + SpeechFiles::AUDIO_FILE_NAME);
        for (size_t i = 0; i < audioFile.packets.size() && i < marksFile.packets.size(); ++i)
            savedPackets.push_back({ marksFile.packets[i].markLines, audioFile.packets[i].audioLengthInMs });
        currentTextSaved = text;
        lastVoiceID = voice;
        lastVoiceVelocity = rate;
    }
    auto load = LoadClip(generation);
    co_await load;
    languageChanged = false;
    voiceChanged = false;
}

// Reads and decodes the audio on a worker, then starts marks, clock and player together on the
// main thread. A missing or unreadable audio file raises through the wait, before the playback
// state is changed.
Engine::Task<void> AWSPollySpeaker::LoadClip(uint64_t generation)
{
    const std::string path = SpeechFiles::PATH() + SpeechFiles::AUDIO_FILE_NAME;
    auto read = Engine::RunOnWorker([path] {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("the speech audio " + path + " is missing");
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto clip = Platform::AudioClip::FromMp3(std::move(bytes));
        if (!clip)
            throw std::runtime_error("the speech audio " + path + " cannot be played: " + clip.Error());
        return clip.Value();
    });
    Platform::AudioClip clip = co_await read;
    if (!IsCurrent(generation))
        co_return;
    // Comes before the player is set up because it decides the start time; no aligned words
    // afterwards means the marks could not be read.
    StartTimer();
    if (!wth)
        throw std::runtime_error("the speech marks of " + path + " cannot be read");
    auto& player = PlatformServices::Audio();
    player.SetClip(std::move(clip));
    player.SetTime(timer);
    player.Play();
    isTimerRunning = true;
    Publish({ 0 });
    hasWaitForHealthyFrame = false;
}

void AWSPollySpeaker::StartTimer()
{
    wth.reset();
    s_groupLists.clear();
    if (!AWSPollySpeechMark::ReadFile(savedPackets))
        return;
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        // Splits at each single space, so a word's index equals the number of spaces before it: "a
        // b" with two spaces gives "a", an empty word and "b", with "b" at 2.
        const size_t space = currentTextSaved.find(' ', start);
        words.push_back(currentTextSaved.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    wth = std::make_unique<SpeechToText::WordTextHighlight>(std::move(words), AWSPollySpeechMark::allSpeechesMark);
    // One list per group in the same order: GetCurrentWords uses a group's position as the index
    // here, so both are cleared and rebuilt together.
    for (const auto& group : wth->wordsToHighlight)
        s_groupLists.push_back(MakeList(group.ocrWords));
    timer = GetWordSelectedTimer(StoredInt("wordSelectedForAudio", -1));
}

// Group times are in milliseconds and the clock in seconds: a group at 1500 starts the reading at
// 1.5. A word found in no group starts it from the beginning.
double AWSPollySpeaker::GetWordSelectedTimer(int ocrWordId)
{
    if (!wth)
        return 0;
    for (const auto& group : wth->wordsToHighlight) {
        if (std::find(group.ocrWords.begin(), group.ocrWords.end(), ocrWordId) != group.ocrWords.end())
            return group.timer / 1000.0;
    }
    return 0;
}

AWSPollySpeaker::WordList AWSPollySpeaker::GetCurrentWords(double ms)
{
    if (!wth)
        return MakeList({ 0 });
    const auto& groups = wth->wordsToHighlight;
    // Groups ascend in time: the last one started is just before the first one not started.
    const auto next = std::upper_bound(groups.begin(), groups.end(), ms,
        [](double at, const SpeechToText::WordSpeechToText& group) { return at < group.timer; });
    // With groups at 300, 700 and 1200, 900 ms stops at the third and takes the second; exactly
    // 700 also gives the second, while 120 comes before them all and gives [0].
    if (next == groups.begin())
        return MakeList({ 0 });
    return s_groupLists[static_cast<size_t>(std::distance(groups.begin(), next) - 1)];
}

void AWSPollySpeaker::Publish(std::vector<int> words) { currentWordSpeaking = MakeList(std::move(words)); }

void AWSPollySpeaker::Update()
{
    if (m_switchedOn)
        FrameStep();
}

// In a frame under the limit the words are chosen first and the clock moved after, so the first
// such frame shows the words at the start position.
void AWSPollySpeaker::FrameStep()
{
    const double frame = Engine::Time::unscaledDeltaTime();
    // A long frame moves the clock but not the highlight: the words it skipped were never shown.
    if (isTimerRunning)
        hasWaitForHealthyFrame = frame * 1000 < HEALTHY_FRAME_LIMIT_MS;
    if (isTimerRunning && !hasWaitForHealthyFrame)
        timer += frame;
    if (isTimerRunning && timer != -1 && hasWaitForHealthyFrame) {
        currentWordSpeaking = GetCurrentWords(timer * 1000);
        timer += frame;
    }
    if (timer != -1 && timer * 1000 >= AWSPollySpeechMark::endOfSpeechInMs)
        Stop();
}

void AWSPollySpeaker::Pause()
{
    isTimerRunning = false;
    PlatformServices::Audio().Pause();
    hasWaitForHealthyFrame = false;
}

// Goes on from the word selected now, not from where the pause fell; with none found it starts
// again at 0. The player is moved to the same time, so sound and highlight stay together.
void AWSPollySpeaker::UnPause()
{
    timer = GetWordSelectedTimer(StoredInt("wordSelectedForAudio", -1));
    auto& player = PlatformServices::Audio();
    player.SetTime(timer);
    isTimerRunning = true;
    // The clock moves in this frame's step, not here as well: one step per frame.
    player.UnPause();
}

void AWSPollySpeaker::Stop()
{
    ++s_generation;
    wth.reset();
    s_groupLists.clear();
    ResetTimer();
    auto& player = PlatformServices::Audio();
    player.Stop();
    player.ReleaseClip();
}

void AWSPollySpeaker::ResetTimer()
{
    isTimerRunning = false;
    // FrameStep takes -1 as stopped; a clock left at its end value would make the end test there
    // call Stop again every frame.
    timer = -1;
    Publish({ -2 });
}

bool AWSPollySpeaker::IsPlaying() { return PlatformServices::Audio().IsPlaying(); }
bool AWSPollySpeaker::HasClip() { return PlatformServices::Audio().HasClip(); }

}
