/*
 * Checks what the static PlatformServices registry does about a service that was not installed:
 * Missing() lists it by name, and using it ends the process with a message that names it. The
 * registry is shared by the whole test process, so the fixture empties both the installed services
 * and the fallbacks before a test and puts the test doubles back afterwards. A service counts as
 * present when it was installed or when a fallback covers it.
 */
#include "Platform/Audio/IAudioPlayer.h"
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Http/FakeHttp.h"
#include "Platform/Preferences/IPreferences.h"
#include "Platform/Reachability/IReachability.h"
#include "Platform/Camera/ICamera.h"
#include "Platform/Gallery/IGallery.h"
#include "Platform/SecureStore/ISecureStore.h"
#include "Platform/Pickers/IFilePicker.h"
#include "Platform/Services/PlatformServices.h"
#include "Support/TestDoubles.h"

#include <functional>
#include <gtest/gtest.h>

using Platform::PlatformServices;

namespace {

// Without the test runner's fallbacks, as in the shipped app.
class PlatformServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformServices::Reset();
        PlatformServices::SetFallbacks({});
    }
    void TearDown() override
    {
        PlatformServices::Reset();
        // TearDown also runs after a failed ASSERT, so later tests in this process find the
        // fallbacks in place again.
        PlatformServices::SetFallbacks(Tests::TestDoubles::Fallbacks());
    }
};

TEST_F(PlatformServicesTest, EveryServiceNobodyInstalledIsNamedAsMissing)
{
    // Vectors compare by order too, so a service that is added or moved in the registry has to
    // change in both lists of this test.
    EXPECT_EQ(PlatformServices::Missing(),
        (std::vector<std::string> { "Preferences", "SecureStore", "Folders", "Http", "Clipboard", "Reachability", "Camera", "Gallery", "FilePicker", "Audio", "Downloads", "ShareSheet", "LinkOpener", "Notifications", "Config", "BuildSecrets" }));
    PlatformServices::SetHttp(std::make_shared<Platform::FakeHttp>());
    PlatformServices::SetClipboard(std::make_unique<Platform::MemoryClipboard>());
    // Http and Clipboard drop out and the other fourteen names keep their order.
    EXPECT_EQ(PlatformServices::Missing(),
        (std::vector<std::string> { "Preferences", "SecureStore", "Folders", "Reachability", "Camera", "Gallery", "FilePicker", "Audio", "Downloads", "ShareSheet", "LinkOpener", "Notifications", "Config", "BuildSecrets" }));
    // The fallbacks alone cover the fourteen services still without an installed one.
    PlatformServices::SetFallbacks(Tests::TestDoubles::Fallbacks());
    EXPECT_TRUE(PlatformServices::Missing().empty());
}

TEST_F(PlatformServicesTest, UsingAServiceNobodyInstalledEndsTheProcessNamingIt)
{
    struct Case {
        const char* service;
        std::function<void()> use;
    };
    const Case cases[] = {
        { "Preferences", [] { PlatformServices::Preferences().HasKey("k"); } },
        { "SecureStore", [] { PlatformServices::SecureStore().Get("k"); } },
        { "Folders", [] { PlatformServices::Folders().DataFolder(); } },
        { "Http", [] { PlatformServices::Http(); } },
        { "Clipboard", [] { PlatformServices::Clipboard().GetText(); } },
        { "Reachability", [] { PlatformServices::Reachability(); } },
        { "Camera", [] { PlatformServices::Camera().Devices(); } },
        { "Gallery", [] { PlatformServices::Gallery().Access(); } },
        { "FilePicker", [] { PlatformServices::FilePicker().IsBusy(); } },
        { "Audio", [] { PlatformServices::Audio().IsPlaying(); } },
        { "Config", [] { PlatformServices::Config().Keys(); } },
        { "LinkOpener", [] { PlatformServices::LinkOpener(); } },
        { "Notifications", [] { PlatformServices::Notifications(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // EXPECT_DEATH runs the call in a child process, so this process survives and the loop
        // goes on to the next service. The text is matched as a regular expression against what
        // the child wrote to stderr.
        EXPECT_DEATH(c.use(), std::string("Platform service ") + c.service + " was never installed");
    }
}

}
