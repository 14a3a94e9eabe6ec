#pragma once
// Where lines sit in the text area: horizontally always on the visual side named, whatever the paragraph direction.

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

}
