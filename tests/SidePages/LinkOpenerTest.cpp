// The kinds of link the side pages may open, and the desktop opener's tool and argument array for each: a mail
// link goes to the mail composer, a web or phone link to the desktop's opener, each address one argument.

#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Links/DesktopLinkOpener.h"
#include "Platform/Links/LinkScheme.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using Platform::DesktopLinkOpener;
using Platform::LinkScheme;

}

TEST(LinkOpenerTest, MailGoesToTheMailComposerAndWebOrPhoneToTheDesktopsOpenerAsOneArgumentEach)
{
    // Programs of those names on a PATH of their own; the opener's starter records what it would start.
    Platform::TemporaryFolders folders("link-opener");
    const fs::path bin = folders.DataFolder() / "bin";
    fs::create_directories(bin);
    for (const char* tool : { "xdg-email", "xdg-open" }) {
        std::ofstream(bin / tool) << "#!/bin/sh\n";
        fs::permissions(bin / tool, fs::perms::owner_all);
    }
    std::vector<std::vector<std::string>> started;
    DesktopLinkOpener opener(bin.string(), Platform::Presence::Desktop, [&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });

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
        started.clear();
        EXPECT_TRUE(opener.Open(c.address));
        EXPECT_EQ(started, (std::vector<std::vector<std::string>> { { (bin / c.tool).string(), c.address } }));
    }
}

TEST(LinkOpenerTest, OnlyWebMailAndPhoneLinksWithSomethingAfterTheirSchemeAreOpenable)
{
    for (const char* address : { "", "file:///etc/passwd", "javascript:alert(1)", "--help", "-x https://example.org", "mailto:",
             "https:", "https://", "ftp://example.org", "/usr/bin/xterm", "https://example.org/\nfile:///etc", " https://example.org" }) {
        SCOPED_TRACE(address);
        EXPECT_EQ(Platform::SchemeOf(address), LinkScheme::Refused);
    }
}
