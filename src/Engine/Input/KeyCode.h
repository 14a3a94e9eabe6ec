#pragma once
// Keys the app reads. Escape is also the back key.

namespace Engine {

enum class KeyCode { None, Escape, Return, KeypadEnter, Backspace, Delete, Tab, LeftArrow, RightArrow, Home, End };

}
