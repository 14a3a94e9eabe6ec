#pragma once
// The end of one HTTP request.
//
// `status` is the last response's code as decimal text, "0" when no answer came (refused, unreachable, timed out
// before the status line). An answer of 400 or more is a protocol error: its body is kept, `error` holds the
// status line. A connection error keeps whatever had arrived; an answer longer than the request's body limit is
// a connection error with `bodyTooLarge`.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class HttpOutcome { Success, ConnectionError, ProtocolError };

struct HttpResponse {
    bool Succeeded() const { return outcome == HttpOutcome::Success; }
    // The first header of that name, case-insensitive; empty when absent.
    std::string Header(const std::string& name) const;

    HttpOutcome outcome = HttpOutcome::ConnectionError;
    std::string status = "0";
    bool timedOut = false;
    bool bodyTooLarge = false;
    std::string error;
    // Text or bytes; empty for file downloads.
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The downloaded file, on success of a download.
    std::filesystem::path file;
};

}
