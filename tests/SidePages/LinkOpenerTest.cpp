// The desktop's link opener: which tool an address goes to, the argument array it is started with, and the
// addresses it refuses.

#include "Platform/Links/DesktopLinkOpener.h"
#include "Platform/Links/LinkScheme.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Platform::DesktopLinkOpener;
using Platform::LinkScheme;

}

TEST(LinkOpenerTest, MailGoesToTheMailComposerAndWebOrPhoneToTheDesktopsOpenerAsOneArgumentEach)
{
    struct Case {
        const char* address;
        LinkScheme scheme;
        const char* tool;
    };
    const Case cases[] {
        { "mailto:contact@example.org", LinkScheme::Mail, "xdg-email" },
        // Outside text in the address stays inside its one argument: no shell reads it.
        { "mailto:a@example.org?subject=Hello world; rm -rf ~ & \"x\" $(id)", LinkScheme::Mail, "xdg-email" },
        { "MAILTO:contact@example.org", LinkScheme::Mail, "xdg-email" },
        { "https://example.org/en/privacy?a=1&b=2", LinkScheme::Web, "xdg-open" },
        { "http://example.org", LinkScheme::Web, "xdg-open" },
        { "tel:+33 1 00 00 00 00", LinkScheme::Phone, "xdg-open" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Platform::SchemeOf(c.address), c.scheme);
        EXPECT_EQ(DesktopLinkOpener::ToolFor(c.address), c.tool);
        EXPECT_EQ(DesktopLinkOpener::Arguments(std::string("/usr/bin/") + c.tool, c.address),
            (std::vector<std::string> { std::string("/usr/bin/") + c.tool, c.address }));
    }
}

TEST(LinkOpenerTest, AnAddressThatIsNoWebMailOrPhoneAddressIsRefusedWithoutStartingAnything)
{
    for (const char* address : { "", "file:///etc/passwd", "javascript:alert(1)", "--help", "-x https://example.org", "mailto:",
             "https:", "https://", "ftp://example.org", "/usr/bin/xterm", "https://example.org/\nfile:///etc", " https://example.org" }) {
        SCOPED_TRACE(address);
        EXPECT_EQ(Platform::SchemeOf(address), LinkScheme::Refused);
        EXPECT_EQ(DesktopLinkOpener::ToolFor(address), "");
        Tests::LogCapture log;
        // A PATH with nothing on it: a refused address must fail before any tool is looked for.
        DesktopLinkOpener opener("", Platform::Presence::Desktop);
        EXPECT_FALSE(opener.Open(address));
        EXPECT_TRUE(log.Contains("refused to open")) << log.Joined();
    }
}

TEST(LinkOpenerTest, WithoutTheToolOnPathOrHeadlessNothingIsStarted)
{
    Tests::LogCapture log;
    DesktopLinkOpener desktop("", Platform::Presence::Desktop);
    EXPECT_FALSE(desktop.Open("mailto:contact@example.org"));
    EXPECT_TRUE(log.Contains("xdg-email is not on PATH")) << log.Joined();
    DesktopLinkOpener headless("", Platform::Presence::Headless);
    EXPECT_TRUE(headless.Open("https://example.org"));
    EXPECT_TRUE(log.Contains("would open https://example.org with xdg-open")) << log.Joined();
}
