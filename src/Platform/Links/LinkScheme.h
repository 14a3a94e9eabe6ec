#pragma once
// The kinds of address the app hands to the desktop: what an address's scheme (its letters before ":", compared
// ignoring case) makes of it.

#include <string_view>

namespace Platform {

enum class LinkScheme { Web, Mail, Phone, Refused };

// "https:" and "http:" followed by "//", "mailto:" and "tel:" with something after the colon; everything else is
// refused, so an address can never name a local file, run a script or read as a program's option.
LinkScheme SchemeOf(std::string_view address);

}
