#pragma once
// The edition page's tool in use: one at a time, or none.

namespace Corvane::Scripts::Tools::ImageEdition {

enum class EditionMode { Transform = 0, Brightness = 1, Masking = 2, None = 3 };

}
