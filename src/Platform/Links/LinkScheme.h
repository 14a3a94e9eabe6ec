#pragma once
// The kinds of link the app may hand to the desktop's opener: what a link's scheme (its letters before ":", compared
// ignoring case) makes of it. Callers that open addresses of the configuration refuse the rest.

#include <string_view>

namespace Platform {

enum class LinkScheme { Web, Mail, Phone, Refused };

// "https:" and "http:" followed by "//", "mailto:" and "tel:" with something after the colon; everything else is
// refused, so an address can never name a local file, run a script or read as a program's option.
LinkScheme SchemeOf(std::string_view address);

}
