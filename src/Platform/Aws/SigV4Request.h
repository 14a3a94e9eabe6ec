#pragma once
// An HTTP request as the signer sees it. Path, query names and values are plain text (not percent-encoded): the
// signer encodes them, and the sender must put exactly that encoding on the wire (SigV4Signer::CanonicalUri and
// CanonicalQuery). Headers keep their order; a name given more than once has its values joined in that order.

#include <string>
#include <utility>
#include <vector>

namespace Platform::Aws {

struct SigV4Request {
    std::string method;
    std::string path = "/";
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers; // must hold Host
    std::string body;

    // First value of a header, the name compared without case; empty when absent.
    std::string Header(const std::string& name) const;
    // Replaces every header of that name by one with this value.
    void SetHeader(const std::string& name, const std::string& value);
};

}
