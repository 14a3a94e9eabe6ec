/*
 * Gives each test a fresh recognition scene: configuration pointing at the loopback server,
 * counting preferences, a settings store and one game object that carries the three managers. The
 * managers' single handlers feed recognised, errors and connectionErrors, so a test launches a
 * run, steps frames until RunEnded, then reads those members, the static content store and the
 * requests the server recorded. SetUp installs the platform services before it creates the objects
 * under test. TearDown removes the reachability query, because that query captures the fixture.
 */
#pragma once
// The recognition road against a loopback server that speaks the extraction protocol: the request layer, the
// settings store, the language tables and the three recognition managers, on the fake clock.

#include "Engine/Core/StaticStores.h"
#include "Engine/Render/Texture2D.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "RequestQueue/RequestQueueFixture.h"
#include "Scripts/Managers/ClipboardManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Tests {

namespace Managers = Corvane::Scripts::Managers;
namespace CloudService = Corvane::Scripts::Tools::CloudService;
namespace Language = Corvane::Scripts::Tools::Language;

inline constexpr const char* kExtractPath = "/services/extract-content/from:file";

// An answer of the extraction service.
inline std::string ExtractionBody(const std::string& text, double confidence, const nlohmann::ordered_json& languages)
{
    // The ordered type keeps keys as inserted. Clipboard tests depend on that for the languages:
    // de 2, it 5, es 1 must arrive with es last.
    nlohmann::ordered_json body;
    body["humanized_output_content"] = text;
    body["global_confidence"] = confidence;
    body["output_languages"] = languages;
    return body.dump();
}

// Clears the process-wide recognition state a case may have left.
inline void ResetRecognitionState()
{
    Engine::StaticStores::ResetAll();
    // Tests assign lambdas that capture their own locals by reference, so a hook left in place
    // would let a later case call into a finished one.
    Managers::WebServiceManager::setVoiceCode = nullptr;
}

// Local preferences that count their writes.
class CountingPreferences final : public Platform::IPreferences {
public:
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    std::optional<int> GetInt(const std::string& key) const override { return inner.GetInt(key); }
    std::optional<float> GetFloat(const std::string& key) const override { return inner.GetFloat(key); }
    std::optional<std::string> GetString(const std::string& key) const override { return inner.GetString(key); }
    // The comma operator counts first and returns the inner result. A write therefore counts even
    // if it fails or stores the value already held.
    bool SetInt(const std::string& key, int value) override { return ++writes, inner.SetInt(key, value); }
    bool SetFloat(const std::string& key, float value) override { return ++writes, inner.SetFloat(key, value); }
    bool SetString(const std::string& key, const std::string& value) override { return ++writes, inner.SetString(key, value); }
    bool DeleteKey(const std::string& key) override { return ++writes, inner.DeleteKey(key); }
    bool DeleteAll() override { return ++writes, inner.DeleteAll(); }

    int writes = 0;

private:
    Platform::MemoryPreferences inner;
};

class RecognitionFixture : public RequestQueueFixture {
protected:
    void SetUp() override
    {
        RequestQueueFixture::SetUp();
        ResetRecognitionState();
        Platform::Configuration config;
        // Both addresses lead to the same server. The /mobile-app prefix keeps settings traffic
        // apart from extraction, so it does not use up scripted answers.
        config.Set("extractionServiceUrl", server.BaseUrl());
        config.Set("productName", "Quilbo");
        config.Set("settingsServiceUrl", server.BaseUrl() + "/mobile-app");
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
        // The settings service has its own answer: scripted answers are the extraction service's alone.
        server.On("PUT", "/mobile-app/config-storage/", [](const RecordedRequest&) { return ScriptedResponse { 200, "{}" }; });
        Language::QuilboLanguage::InitLanguagesFromStorage();
        // The query reads online at each call, so a test can cut the connection midway.
        Corvane::Scripts::Tools::Network::NetworkReachabilityManager::SetReachabilityQuery([this] { return online; });
        auto counting = std::make_unique<CountingPreferences>();
        // The raw pointer is taken before the move empties the unique_ptr; PlatformServices owns
        // the object afterwards.
        preferences = counting.get();
        Platform::PlatformServices::SetPreferences(std::move(counting));
        CreateRequestLayer();
        store = CreateStore(Storage::BuildModeEnum::Prod);
        auto* managers = Engine::GameObject::Create("Recognition");
        ocr = managers->AddComponent<Managers::OCRManager>();
        events = managers->AddComponent<Managers::WebServiceManager>();
        clipboard = managers->AddComponent<Managers::ClipboardManager>();
        // A test that assigns one of these handlers again replaces the fixture's, and the matching
        // member here stops changing.
        events->onTextRecognized = [this](const std::string& text) { recognised.push_back(text); };
        events->onTextError = [this] { ++errors; };
        events->onTextErrorConnection = [this] { ++connectionErrors; };
    }

    void TearDown() override
    {
        Corvane::Scripts::Tools::Network::NetworkReachabilityManager::SetReachabilityQuery(nullptr);
        RequestQueueFixture::TearDown();
        ResetRecognitionState();
    }

    // The black pixel sits at (3, 4), so a picture must be at least 4 by 5 to contain it.
    static std::shared_ptr<Engine::Texture2D> Picture(int width = 32, int height = 24)
    {
        auto texture = std::make_shared<Engine::Texture2D>(width, height, Engine::Color::white());
        texture->SetPixel(3, 4, Engine::Color::black());
        return texture;
    }

    // One text or one error is enough; connection errors do not count. A test with several runs
    // must clear both members before the next one, or its wait ends at once.
    bool RunEnded() const { return errors + static_cast<int>(recognised.size()) > 0; }

    std::string Setting(const std::string& key) { return store->GetStringAppDataValueFromKey(key); }

    // Filters by path, since settings writes reach the same server, and keeps the order of
    // arrival.
    std::vector<RecordedRequest> ExtractionRequests() const
    {
        std::vector<RecordedRequest> out;
        for (auto& request : server.Requests()) {
            if (request.path == kExtractPath)
                out.push_back(request);
        }
        return out;
    }

    bool online = true;
    CountingPreferences* preferences = nullptr;
    Storage::AppStorageManager* store = nullptr;
    Managers::OCRManager* ocr = nullptr;
    Managers::WebServiceManager* events = nullptr;
    Managers::ClipboardManager* clipboard = nullptr;
    std::vector<std::string> recognised;
    int errors = 0;
    int connectionErrors = 0;
};

}
