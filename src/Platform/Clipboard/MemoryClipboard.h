#pragma once
// Test double, and the headless clipboard: text kept in this process.

#include "Platform/Clipboard/IClipboard.h"

namespace Platform {

class MemoryClipboard final : public IClipboard {
public:
    bool HasText() const override { return !m_text.empty(); }
    std::string GetText() const override { return m_text; }
    bool SetText(const std::string& text) override
    {
        m_text = text;
        return true;
    }

private:
    std::string m_text;
};

}
