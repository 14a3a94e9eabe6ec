#pragma once
// How the device is held. On a desktop it follows the window's shape: portrait when it is taller than wide,
// otherwise landscape (left unless told otherwise).

namespace Engine {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

}
