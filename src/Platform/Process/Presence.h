#pragma once

namespace Platform {

// Whether the app has a desktop to show things on (a folder, a mail composer) or runs headless.
enum class Presence { Desktop, Headless };

}
