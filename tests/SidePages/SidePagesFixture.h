#pragma once
// The app's pages with the side pages reachable from the capture page's menu: the product configuration with an
// address for every link, the share manager, the link opener and share sheet doubles, a running version of
// 2.4.1, over the capture and result pages as the app has them.
//
//     OpenMenu();
//     Tap("Screen_App_Menu/Column/Content/Entries/ContactButton");
//     EXPECT_TRUE(On("Screen_Contact_Us"));

#include "Result/ResultFixture.h"

#include "Engine/Text/TextElement.h"
#include "Platform/Links/MemoryLinkOpener.h"
#include "Platform/Share/MemoryShareSheet.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/AppVersion/AppVersionManager.h"

#include <optional>
#include <string>

namespace Tests {

using Corvane::Scripts::ProjectConfigs::ProjectConfig;
using Corvane::Scripts::Tools::AppVersion::AppVersionManager;

class SidePagesFixture : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        AppVersionManager::SetCurrentVersionQuery([] { return std::string("2.4.1"); });
        auto ownedOpener = std::make_unique<Platform::MemoryLinkOpener>();
        opener = ownedOpener.get();
        Platform::PlatformServices::SetLinkOpener(std::move(ownedOpener));
        auto ownedSheet = std::make_unique<Platform::MemoryShareSheet>();
        sheet = ownedSheet.get();
        Platform::PlatformServices::SetShareSheet(std::move(ownedSheet));

        auto* managers = Engine::GameObject::Create("SideManagers");
        configs = managers->AddComponent<Corvane::Scripts::ProjectConfigs::ProjectConfigManager>();
        configs->configs.push_back(Config());
        configs->InitProjectConfigManager();
        managers->AddComponent<Corvane::Scripts::Screens::ScreenShareManager>()->InitScreenShareManager();
        driver->Step();
    }
    void TearDown() override
    {
        AppVersionManager::SetCurrentVersionQuery(nullptr);
        ResultFixture::TearDown();
    }

    // A configuration whose every address says what it is.
    static ProjectConfig Config()
    {
        ProjectConfig config;
        config.linkFrToExternPrivacyPolicy = "https://example.org/fr/confidentialite";
        config.linkEnToExternPrivacyPolicy = "https://example.org/en/privacy";
        config.linkToEuropeanCommission = "https://example.org/eu/mediation";
        config.linkFrToExternGtc = "https://example.org/fr/cgu";
        config.linkEnToExternGtc = "https://example.org/en/terms";
        config.appMailTo = "mailto:contact@example.org";
        config.appPhoneTo = "tel:+33100000000";
        config.appShareMessage = "Read with Quilbo";
        config.appShareUrl = "https://example.org/quilbo";
        return config;
    }

    void OpenMenu()
    {
        ShowCapturePage();
        Tap("Screen_Capture/TopMenu/MenuButton");
        ASSERT_TRUE(On("Screen_App_Menu"));
    }

    Engine::TextElement* TextAt(const std::string& path) const { return Find(path)->GetComponent<Engine::TextElement>(); }

    // A screen point on the link `id` of `element` where a tap finds that link; nothing when none does.
    static std::optional<Engine::Vector2> PointOnLink(Engine::TextElement* element, const std::string& id)
    {
        const auto centre = element->LinkCentre(id);
        if (!centre)
            return std::nullopt;
        const int index = element->FindIntersectingLink(*centre);
        if (index < 0 || element->textInfo().linkInfo[size_t(index)].id != id)
            return std::nullopt;
        return centre;
    }

    Platform::MemoryLinkOpener* opener = nullptr;
    Platform::MemoryShareSheet* sheet = nullptr;
    Corvane::Scripts::ProjectConfigs::ProjectConfigManager* configs = nullptr;
};

}
