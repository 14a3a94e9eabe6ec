/*
 * Checks that the clipboard works with and without SDL video. Without video the text is kept
 * inside the process, with video it goes through SDL, and the in-memory double follows the same
 * basic rules.
 */
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Clipboard/SdlClipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Platform;

TEST(Clipboard, WithoutVideoTheTextStaysInTheProcess)
{
    // The fallback can only be observed while video is down.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        GTEST_SKIP() << "SDL video is up in this process";
    SdlClipboard clipboard;
    EXPECT_FALSE(clipboard.HasText());
    EXPECT_EQ(clipboard.GetText(), "");
    EXPECT_TRUE(clipboard.SetText("Le chat dort. ✓"));
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(clipboard.GetText(), "Le chat dort. ✓");
}

TEST(Clipboard, TheMemoryDoubleRoundTrips)
{
    MemoryClipboard clipboard;
    EXPECT_FALSE(clipboard.HasText());
    clipboard.SetText("abc");
    EXPECT_EQ(clipboard.GetText(), "abc");
    // Setting an empty text counts as clearing the clipboard.
    clipboard.SetText("");
    EXPECT_FALSE(clipboard.HasText());
}

TEST(Clipboard, WithVideoTheTextGoesThroughSdl)
{
    // The dummy video driver needs no display; SDL keeps the text for it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlClipboard clipboard;
    EXPECT_TRUE(clipboard.SetText("copié"));
    // Reading through SDL itself proves the text left the wrapper. SDL allocates the returned
    // string, so it must be released with SDL_free.
    char* seen = SDL_GetClipboardText();
    EXPECT_STREQ(seen, "copié");
    SDL_free(seen);
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(clipboard.GetText(), "copié");
    // Balances the init above, so video does not stay up for tests that need it down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
