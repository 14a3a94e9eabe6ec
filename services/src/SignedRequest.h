#pragma once
// What of an incoming request its Signature V4 covers, as the server decoded it.

#include <string>
#include <utility>
#include <vector>

namespace QuilboServices {

struct SignedRequest {
    std::string method;
    std::string path;                                          // decoded
    std::vector<std::pair<std::string, std::string>> query;    // decoded names and values
    std::vector<std::pair<std::string, std::string>> headers;  // names in any case, repeated names kept
    std::string body;
};

}
