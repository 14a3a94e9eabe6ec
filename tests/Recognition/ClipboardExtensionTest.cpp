#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Sharing/ClipboardExtension.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

using Corvane::Scripts::Tools::Sharing::ClipboardExtension;

namespace {

// Counts how often the system is asked whether it holds a text.
class CountingClipboard final : public Platform::IClipboard {
public:
    bool HasText() const override { return ++asked, inner.HasText(); }
    std::string GetText() const override { return inner.GetText(); }
    bool SetText(const std::string& text) override { return inner.SetText(text); }

    mutable int asked = 0;
    Platform::MemoryClipboard inner;
};

struct ClipboardExtensionTest : testing::Test {
    void SetUp() override
    {
        auto counting = std::make_unique<CountingClipboard>();
        clipboard = counting.get();
        Platform::PlatformServices::SetClipboard(std::move(counting));
        ClipboardExtension::CopyToClipboard("");
        driver.Step();
    }
    void TearDown() override
    {
        Platform::PlatformServices::SetClipboard(std::make_unique<Platform::MemoryClipboard>());
        // Forgets this case's per-frame answer.
        ClipboardExtension::CopyToClipboard("");
    }

    Tests::FrameDriver driver;
    CountingClipboard* clipboard = nullptr;
};

}

TEST_F(ClipboardExtensionTest, HasDataIsAskedOfTheSystemOnceAFrameAndTheTextIsReadFresh)
{
    clipboard->asked = 0;
    EXPECT_FALSE(ClipboardExtension::HasDataInClipboard());
    // Another application copies within the frame: the frame keeps its answer, the text is the new one.
    clipboard->inner.SetText("copied elsewhere");
    EXPECT_FALSE(ClipboardExtension::HasDataInClipboard());
    EXPECT_EQ(clipboard->asked, 1);
    EXPECT_EQ(ClipboardExtension::GetClipboardData(), "copied elsewhere");

    driver.Step();
    EXPECT_TRUE(ClipboardExtension::HasDataInClipboard());
    EXPECT_EQ(clipboard->asked, 2);

    // A copy made through the app is seen at once.
    ClipboardExtension::CopyToClipboard("");
    EXPECT_FALSE(ClipboardExtension::HasDataInClipboard());
    EXPECT_EQ(ClipboardExtension::GetClipboardData(), "");
}
