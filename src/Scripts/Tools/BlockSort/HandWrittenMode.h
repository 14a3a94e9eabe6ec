#pragma once

namespace Corvane::Scripts::Tools::BlockSort {

// Whether the page was recognised as handwriting; in that mode the text groups keep their clustering order.
enum class HandWrittenMode { Off, On };

}
