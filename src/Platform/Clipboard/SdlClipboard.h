#pragma once
// The desktop clipboard through SDL2. SDL's clipboard works only once its video subsystem is up; without it
// (headless runs) the text stays in this process, so copy and paste inside the app still work.

#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Clipboard/MemoryClipboard.h"

namespace Platform {

class SdlClipboard final : public IClipboard {
public:
    bool HasText() const override;
    std::string GetText() const override;
    bool SetText(const std::string& text) override;

private:
    MemoryClipboard m_headless;
};

}
