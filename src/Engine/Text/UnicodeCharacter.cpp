/*
 * Looks up code point properties in ICU's data: category tests share one mask check, white space
 * has its own lookup.
 */
#include "Engine/Text/UnicodeCharacter.h"

#include <unicode/uchar.h>

namespace Engine {

namespace {

// The category comes as a single bit, so one AND tests a whole group.
bool InCategories(char32_t c, uint32_t mask) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & mask) != 0; }

}

bool UnicodeCharacter::IsLetter(char32_t c) { return InCategories(c, U_GC_L_MASK); }
bool UnicodeCharacter::IsDecimalDigit(char32_t c) { return InCategories(c, U_GC_ND_MASK); }
bool UnicodeCharacter::IsNonSpacingMark(char32_t c) { return InCategories(c, U_GC_MN_MASK); }
bool UnicodeCharacter::IsConnectorPunctuation(char32_t c) { return InCategories(c, U_GC_PC_MASK); }
bool UnicodeCharacter::IsPunctuation(char32_t c) { return InCategories(c, U_GC_P_MASK); }
bool UnicodeCharacter::IsSymbol(char32_t c) { return InCategories(c, U_GC_S_MASK); }
bool UnicodeCharacter::IsSeparator(char32_t c) { return InCategories(c, U_GC_Z_MASK); }
// Not a category test: tab is Cc, outside U_GC_Z_MASK, yet is white space.
bool UnicodeCharacter::IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

}
