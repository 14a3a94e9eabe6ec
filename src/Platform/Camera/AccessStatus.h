#pragma once
// What the system answers when the app asks to use a device or a folder of the user's.

namespace Platform {

enum class AccessStatus { NotDetermined, Restricted, Denied, Authorised };

}
