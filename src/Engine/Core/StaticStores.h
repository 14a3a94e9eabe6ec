#pragma once
// Process-wide stores (the engine's registries, the app's static records and caches) that must start empty again
// when the scene is reloaded or the runtime ends. The Engine knows none of them: each store registers its reset
// once, from a static initialiser beside its state (in its header for `static inline` members, in its .cpp for
// file-local ones), so that any program holding the state has its reset registered:
//
//   static void Reset();
//   static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);   // in the class
//
// ResetAll() runs every reset in registration order, each guarded (a throw is logged, the others still run).
// The runtime calls it after destroying the scene (ReloadScene, teardown); test fixtures call it between cases.
// Main thread only.

namespace Engine {

class StaticStores {
public:
    using Reset = void (*)();

    // Adds `reset` (a second registration of the same function is ignored); returns true for a static initialiser.
    static bool Register(Reset reset);
    static void ResetAll();
};

}
