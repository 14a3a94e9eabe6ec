/*
 * Turns the argument list into one value in a single left-to-right pass. The pass stops at the
 * first error and leaves its text in `error`, beside whatever was set before it.
 */
#include "App/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace App {

CommandLine CommandLine::Parse(const std::vector<std::string>& args)
{
    CommandLine out;
    // Moves the caller's index onto the value, so the loop's own increment then skips it. The
    // value is taken as it stands: `--script --headless` makes "--headless" the script path.
    auto needValue = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            out.error = name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size() && out.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--run-for") {
            if (auto value = needValue(i, arg)) {
                char* end = nullptr;
                errno = 0;
                double seconds = std::strtod(value->c_str(), &end);
                // The whole text must be one finite number from 0 up: "5s" stops at the s, ""
                // converts nothing, "1e999" sets errno and "inf" fails isfinite.
                if (errno != 0 || end == value->c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0)
                    out.error = "--run-for needs a number of seconds, got '" + *value + "'";
                else
                    out.runFor = seconds;
            }
        } else if (arg == "--data-dir") {
            if (auto value = needValue(i, arg))
                out.dataDir = *value;
        } else if (arg == "--script") {
            if (auto value = needValue(i, arg))
                out.script = *value;
        } else if (arg == "--screenshot") {
            if (auto value = needValue(i, arg))
                out.screenshot = *value;
        } else if (arg.starts_with("--")) {
            // Only a double dash marks an unknown option; "-x" falls through to the files.
            out.error = "unknown option " + arg;
        } else {
            out.files.push_back(arg);
        }
    }
    return out;
}

const char* CommandLine::Usage()
{
    return "usage: quilbo [--headless] [--run-for SECONDS] [--data-dir DIR] [--script FILE] [--screenshot FILE.png] [FILE...]\n";
}

}
