#pragma once
// The service's settings, from its command line.
//
//   quilbo-services [--host ADDRESS] [--port N] [--data-dir DIR] [--content-dir DIR] [--tessdata DIR]
//                   [--time-limit SECONDS] [--aws-credentials FILE] [--google-credentials FILE]

#include "Deadline.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace QuilboServices {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;                 // 0: any free port
    std::string dataFolder;       // holds the settings database
    std::string contentFolder;    // served under the font path; holds <platform folder>/<file>
    std::string languageDataFolder;
    std::chrono::milliseconds timeLimit { 60'000 };
    std::size_t maxBodyBytes = 25u * 1024u * 1024u;
    // A request's headers and body together must arrive within this; slow clients are dropped after it.
    std::chrono::milliseconds requestReadLimit { 10'000 };
    // Connections served at once. Far more than the recognitions, so that clients that are slow to send hold
    // idle workers, never the last one.
    std::size_t connectionWorkers = 64;
    // Pages recognised at once; one more is answered 503 until one ends. Each takes a core and up to a gigabyte.
    std::size_t maxRecognitions = 2;
    ServiceClock clock;           // the steady clock when empty
    // The Amazon stand-ins' key pair (AwsKeyFile); without it they refuse every request as unsigned by a known key.
    std::string awsCredentialsFile;
    // The Cloud Vision stand-in's service-account key (GoogleTokenService); without it every token is refused.
    std::string googleCredentialsFile;
    std::string apertiumProgram = "apertium"; // looked up on PATH
    std::chrono::milliseconds translationTimeLimit { 20'000 };

    // Defaults for whatever the arguments leave out: the data folder under the user's XDG data folder, the
    // content folder inside it, the language data where TESSDATA_PREFIX or the system's packs are.
    void FillDefaults();

    static const char* Usage();
};

struct ParsedOptions {
    std::optional<ServiceOptions> options;  // empty when the arguments are wrong or help was asked
    std::string message;                    // what went wrong, or the usage text
    bool helpAsked = false;
};

ParsedOptions ParseServiceOptions(const std::vector<std::string>& arguments);

}
