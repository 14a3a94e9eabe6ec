#pragma once
// Choices for off-screen render targets. The software renderer draws every colour format, so the format asked
// for is always the one given.

namespace Corvane::Scripts::Tools::Rendering {

enum class RenderTextureFormat { ARGB32 };

class RenderingTools {
public:
    static RenderTextureFormat GetCompatibleFormat(RenderTextureFormat requested) { return requested; }
};

}
