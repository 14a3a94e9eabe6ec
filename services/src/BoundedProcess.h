#pragma once
// Runs a program with an argument array (no shell, so no text of a request is ever parsed as a command), feeds it
// standard input and gathers its output, within a time limit. On time-out the program's whole process group is
// killed. The child gets no descriptor of the server's but its three pipes, and default signals.
//
//   ProcessOutcome run = BoundedProcess::Run({ "apertium", "-u", "fr-es" }, "Le chat", std::chrono::seconds(20));
//   if (run.Succeeded()) use(run.output);

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace QuilboServices {

struct ProcessOutcome {
    bool started = false;
    bool timedOut = false;
    bool outputTooLarge = false;
    int exitStatus = -1; // the exit code, -1 when it did not exit normally
    std::string output;
    std::string errors;  // the first few kilobytes of its standard error

    bool Succeeded() const { return started && !timedOut && !outputTooLarge && exitStatus == 0; }
};

class BoundedProcess {
public:
    static constexpr std::size_t kMaxOutputBytes = 4u * 1024u * 1024u;

    // arguments[0] is looked up on PATH.
    static ProcessOutcome Run(const std::vector<std::string>& arguments, const std::string& input,
        std::chrono::milliseconds timeLimit);
};

}
