#pragma once

namespace Corvane::Scripts::Tools::Rendering {

// What an export is for: a file moved into Downloads, or one handed to the share sheet.
enum class ExportPurpose { Download, Share };

}
