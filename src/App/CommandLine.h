#pragma once
// The executable's options.

#include <optional>
#include <string>
#include <vector>

namespace App {

struct CommandLine {
    bool headless = false;
    std::optional<double> runFor;      // app seconds, then exit
    std::optional<std::string> dataDir;
    std::optional<std::string> script; // scripted driver steps
    std::optional<std::string> screenshot;
    std::vector<std::string> files;    // handed to the shared-file receiver
    bool help = false;
    std::string error;                 // set when the arguments cannot be used

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}
