#pragma once

namespace Corvane::Scripts::Tools::Rendering {

// How an export ended: the file moved into Downloads, handed to the share sheet, or no file for the reader.
enum class ExportOutcome { Moved, Shared, Failed };

}
