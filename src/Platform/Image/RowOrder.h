#pragma once
// Which row of a pixel buffer comes first: the image's top row (files, Cairo) or its bottom row (textures).

namespace Platform {

enum class RowOrder { TopDown, BottomUp };

}
