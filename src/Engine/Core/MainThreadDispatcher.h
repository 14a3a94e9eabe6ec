#pragma once
// Hands work to the main thread. Post() may be called from any thread; the runtime runs posted work at the start of
// the next frame, in posting order (each piece guarded: a throw is logged and the next one runs). Worker threads hand
// their results back only through here.
//
//   std::thread([result] { ... MainThreadDispatcher::Post([result] { Apply(result); }); });

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadDispatcher {
public:
    static void Post(std::function<void()> work);

    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    static void Drain();
    // Drops pending work without running it (scene reload, shutdown).
    static void Clear();
    static size_t PendingCount();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Queue();
};

}
