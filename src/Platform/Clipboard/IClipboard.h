#pragma once
// The system clipboard, text only.

#include <string>

namespace Platform {

class IClipboard {
public:
    virtual ~IClipboard() = default;

    virtual bool HasText() const = 0;
    // Empty when there is no text.
    virtual std::string GetText() const = 0;
    // False when the system refused the text.
    virtual bool SetText(const std::string& text) = 0;
};

}
