#include "Scene/ManagersLayout.h"

#include "Scene/ExportLayout.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Platform/Configuration/Configuration.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Audio/AudioSessionSetter.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/ClipboardManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/AppVersion/BuildVersion.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/InputManager.h"
#include "Scripts/Tools/Initializer/AppInitManager.h"
#include "Scripts/Tools/Media/MediaReceiver.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/NewFeature/NewFeatureScreenLauncher.h"
#include "Scripts/Tools/Notification/NotificationManager.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"
#include "Scripts/Tools/Service/WebRequestManager.h"
#include "Scripts/Tools/Service/WebRequestQueueManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"


namespace Scene {

using namespace Corvane::Scripts;

namespace {

ProjectConfigs::ProjectConfig ConfigFrom(const Platform::Configuration& c)
{
    ProjectConfigs::ProjectConfig config;
    config.projectName = c.GetString("productName", config.projectName);
    config.appNameForApp = config.projectName;
    config.appNameForUrl = config.projectName;
    config.linkFrToExternPrivacyPolicy = c.GetString("linkFrToExternPrivacyPolicy");
    config.linkEnToExternPrivacyPolicy = c.GetString("linkEnToExternPrivacyPolicy");
    config.linkToEuropeanCommission = c.GetString("linkToEuropeanCommission");
    config.linkFrToExternGtc = c.GetString("linkFrToExternGtc");
    config.linkEnToExternGtc = c.GetString("linkEnToExternGtc");
    config.appShareMessage = c.GetString("appShareMessage");
    config.appShareUrl = c.GetString("appShareUrl");
    config.appMailTo = c.GetString("appMailTo");
    config.appPhoneTo = c.GetString("appPhoneTo");
    return config;
}

}

void BuildManagers(const Platform::Configuration& configuration, const LayoutInputs& inputs)
{
    using Engine::GameObject;

    auto buildMode = Tools::Storage::ParseBuildMode(configuration.GetString("buildMode", "Prod"));
    if (!buildMode)
        Engine::Debug::LogWarning("Unknown build mode '{0}': using Prod", configuration.GetString("buildMode"));

    // Objects are assembled inactive and switched on whole, so each component's fields are set before it wakes.
    // The request queue wakes before the start-up component, which queues the settings requests.
    auto* webRequests = GameObject::Create("WebRequest");
    webRequests->AddComponent<Tools::Service::WebRequestQueueManager>();
    webRequests->AddComponent<Tools::Service::WebRequestManager>();
    webRequests->AddComponent<Tools::Service::WebRequestLauncherManager>();

    // The recognition managers wake before the start-up component, which waits for the OCR manager.
    auto* recognition = GameObject::Create("Recognition");
    recognition->AddComponent<Managers::OCRManager>();
    recognition->AddComponent<Managers::WebServiceManager>();
    recognition->AddComponent<Managers::ClipboardManager>();

    // The adapted text of the result pages, and its export.
    auto* rendering = GameObject::Create("ResultRendering");
    rendering->AddComponent<Tools::Rendering::RenderedTextManager>();
    BuildResultRendering(*rendering);

    // Before the app manager: the launcher starts first and takes the one-time upgrade answer, which the app
    // manager's opening request would otherwise take at the router's version gate.
    GameObject::Create("NewFeatureScreenLauncher")->AddComponent<Tools::NewFeature::NewFeatureScreenLauncher>();

    auto* appManagerObject = GameObject::Create("AppManager");
    appManagerObject->SetActive(false);
    auto* appManager = appManagerObject->AddComponent<Managers::AppManager>();
    appManager->buildNumber = Tools::AppVersion::BuildVersion::BuildNumber();
    appManagerObject->AddComponent<Tools::Editor::FontLoader>();
    appManagerObject->SetActive(true);

    auto* init = GameObject::Create("AppInit");
    init->SetActive(false);
    init->AddComponent<Tools::Initializer::AppInitManager>();
    auto* store = init->AddComponent<Tools::Storage::AppStorageManager>();
    store->bm = buildMode.value_or(Tools::Storage::BuildModeEnum::Prod);
    store->productName = configuration.GetString("productName", "Quilbo");
    init->AddComponent<Tools::Translation::LanguageManager>();
    init->AddComponent<ProjectConfigs::ProjectConfigManager>()->configs.push_back(ConfigFrom(configuration));
    init->AddComponent<Tools::Media::MediaReceiver>();
    Tools::Media::MediaReceiver::pendingFiles = inputs.sharedFiles;
    init->AddComponent<Screens::ScreenShareManager>();
    init->SetActive(true);

    auto* network = GameObject::Create("NetworkReachability");
    network->AddComponent<Tools::Network::NetworkReachabilityManager>();
    network->AddComponent<Tools::Notification::NotificationManager>();

    auto* audio = GameObject::Create("Audio");
    audio->AddComponent<Audio::AudioManager>();
    audio->AddComponent<Audio::AudioSessionSetter>();
    // Read-aloud of every result page; it wakes after the settings store, which its voice choice reads.
    audio->AddComponent<Tools::Speech::AWSPollySpeaker>();
    Managers::WebServiceManager::setVoiceCode = [](const std::string& code) {
        if (auto* speaker = Tools::Speech::AWSPollySpeaker::instance.get())
            speaker->setVoiceCode(code);
    };

    // The back key, from whatever page is shown.
    GameObject::Create("BackKey")->AddComponent<Tools::InputManager>();
}

}
