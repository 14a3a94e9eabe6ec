/*
 * Turns the command line into service options. ParseServiceOptions walks the arguments in name and
 * value pairs and stops at the first problem or help request, leaving a message for the caller to
 * show. Only when all arguments are accepted does FillDefaults complete the folders still empty,
 * from the environment or fixed paths, so an explicit option takes precedence over a variable.
 * Paths are taken as given, without a check that they exist.
 */
#include "ServiceOptions.h"

#include <cstdlib>
#include <filesystem>

namespace QuilboServices {

namespace {

constexpr const char* kSystemLanguageData = "/usr/share/tesseract-ocr/5/tessdata";

// Accepts a decimal number only if it fills the whole text and lies within min and max: "8080"
// passes, "80a" stops at the "a" and fails. A number too large for long comes back from strtol as
// LONG_MAX and fails the range check.
std::optional<long> ParseNumber(const std::string& text, long min, long max)
{
    // Without this check an empty text would parse as 0, which is a valid port.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < min || value > max)
        return std::nullopt;
    return value;
}

// A variable set to nothing counts as unset, so it cannot blank out a folder.
std::string EnvironmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

}

// The defaults quoted in this text are not derived from the code, so a change to FillDefaults or
// to the option defaults has to be made here too.
const char* ServiceOptions::Usage()
{
    return "usage: quilbo-services [--host ADDRESS] [--port N] [--data-dir DIR] [--content-dir DIR]\n"
           "                       [--tessdata DIR] [--time-limit SECONDS] [--aws-credentials FILE]\n"
           "                       [--google-credentials FILE]\n"
           "  --host         address to listen on (default 127.0.0.1)\n"
           "  --port         port to listen on; 0, the default, picks a free one\n"
           "  --data-dir     folder of the settings database (default $XDG_DATA_HOME/quilbo-services)\n"
           "  --content-dir  folder served under /Quilbo/fonts/NotoSans_Vesk6/ (default DATA_DIR/content)\n"
           "  --tessdata     folder of the recognition language packs (default $TESSDATA_PREFIX or the system's)\n"
           "  --time-limit   seconds a request may take before it is answered 503 (default 60)\n"
           "  --aws-credentials  credentials file ([default] aws_access_key_id, aws_secret_access_key) whose key\n"
           "                 pair the Amazon Polly, Translate and Comprehend stand-ins accept; it must be\n"
           "                 readable by its owner alone. Without it they refuse every request\n"
           "  --google-credentials  service-account key (JSON: type, client_email, private_key) whose signed\n"
           "                 assertions the Cloud Vision stand-in's /token accepts; owner-only as above.\n"
           "                 Without it every token, and so every Vision request, is refused\n";
}

// The data folder is settled first because the content folder is built from it. With HOME=/srv/q
// and no other setting they become /srv/q/.local/share/quilbo-services and its subfolder content.
void ServiceOptions::FillDefaults()
{
    if (dataFolder.empty()) {
        std::string home = EnvironmentOr("HOME", ".");
        dataFolder = EnvironmentOr("XDG_DATA_HOME", home + "/.local/share") + "/quilbo-services";
    }
    if (contentFolder.empty())
        contentFolder = (std::filesystem::path(dataFolder) / "content").string();
    if (languageDataFolder.empty())
        languageDataFolder = EnvironmentOr("TESSDATA_PREFIX", kSystemLanguageData);
}

// An option given twice keeps its last value.
ParsedOptions ParseServiceOptions(const std::vector<std::string>& arguments)
{
    ParsedOptions parsed;
    ServiceOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Help is tested before a value is looked for, since it takes none and may be the last
        // argument.
        if (name == "--help" || name == "-h") {
            parsed.helpAsked = true;
            parsed.message = ServiceOptions::Usage();
            return parsed;
        }
        // Every other option takes a value, so this comes before the name is examined: an unknown
        // name in last place is reported as missing its value.
        if (i + 1 >= arguments.size()) {
            parsed.message = "missing value after " + name;
            return parsed;
        }
        // The increment steps over the value, whatever it looks like, so the loop goes on with the
        // next option name.
        const std::string& value = arguments[++i];
        if (name == "--host") {
            options.host = value;
        } else if (name == "--port") {
            auto port = ParseNumber(value, 0, 65535);
            if (!port) {
                parsed.message = "--port takes a number from 0 to 65535, not " + value;
                return parsed;
            }
            options.port = static_cast<int>(*port);
        } else if (name == "--data-dir") {
            options.dataFolder = value;
        } else if (name == "--content-dir") {
            options.contentFolder = value;
        } else if (name == "--tessdata") {
            options.languageDataFolder = value;
        } else if (name == "--time-limit") {
            // From one second up to a day, 86400 seconds; 0 is refused, so the limit cannot be
            // switched off this way.
            auto seconds = ParseNumber(value, 1, 24 * 3600);
            if (!seconds) {
                parsed.message = "--time-limit takes a number of seconds, not " + value;
                return parsed;
            }
            options.timeLimit = std::chrono::seconds(*seconds);
        } else if (name == "--aws-credentials") {
            options.awsCredentialsFile = value;
        } else if (name == "--google-credentials") {
            options.googleCredentialsFile = value;
        } else {
            parsed.message = "unknown argument " + name;
            return parsed;
        }
    }
    // The early returns above skip these lines, so parsed.options receives the collected options
    // only after a fully accepted command line.
    options.FillDefaults();
    parsed.options = std::move(options);
    return parsed;
}

}
