/*
 * Sends each clipboard call to SDL while its video subsystem is up, and to a text kept in this
 * process otherwise. The choice is made anew on each call, and nothing is copied between the two.
 */
#include "Platform/Clipboard/SdlClipboard.h"

#include "Platform/Log/LogSink.h"

#include <SDL.h>

namespace Platform {

namespace {

bool VideoIsUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}

bool SdlClipboard::HasText() const
{
    if (!VideoIsUp())
        return m_headless.HasText();
    return SDL_HasClipboardText() == SDL_TRUE;
}

std::string SdlClipboard::GetText() const
{
    if (!VideoIsUp())
        return m_headless.GetText();
    char* text = SDL_GetClipboardText(); // never null; empty on failure
    std::string result = text ? text : "";
    // The caller owns the text SDL returned, so it is released here, after the copy.
    SDL_free(text);
    return result;
}

bool SdlClipboard::SetText(const std::string& text)
{
    if (!VideoIsUp())
        return m_headless.SetText(text);
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        LogSink::Write(LogLevel::Error, std::string("Clipboard: the text could not be copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

}
