#pragma once
// Simple, one-to-one case mapping of code points: a lowered text keeps every position of the original.

namespace Engine {

class CharacterCase {
public:
    static char32_t ToLower(char32_t c);
};

}
