#pragma once

namespace Corvane::Scripts::Tools::BlockSort {

// The block kinds of a recognition answer that the ordering tells apart; every other kind is Other.
enum class BlockType { Page, Line, Word, Other };

}
