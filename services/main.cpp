// quilbo-services: runs the local extraction, settings storage, content host and Amazon stand-ins until
// interrupted.
// Prints "quilbo-services listening on http://HOST:PORT" once it accepts requests.

#include "ServiceServer.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    // Each worker thread would get an arena of its own and keep what a page freed in it; two arenas are enough
    // for the pages read at once, and memory goes back to the system after each page.
    mallopt(M_ARENA_MAX, 2);

    using namespace QuilboServices;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ParsedOptions parsed = ParseServiceOptions(arguments);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.helpAsked ? stdout : stderr);
        if (!parsed.helpAsked)
            std::fprintf(stderr, "\n%s", ServiceOptions::Usage());
        return parsed.helpAsked ? 0 : 2;
    }

    // The server's threads inherit the mask, so only sigwait below sees these.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServiceServer server(*parsed.options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "quilbo-services: %s\n", error.c_str());
        return 1;
    }
    std::printf("quilbo-services listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    std::thread preload([&server] { server.Preload(); });

    int signal = 0;
    sigwait(&stopSignals, &signal);
    preload.join();
    server.Stop();
    return 0;
}
