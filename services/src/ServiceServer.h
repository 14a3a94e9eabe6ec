#pragma once
// quilbo-services: the extraction service, the settings storage, the content host and the Amazon stand-ins
// (AwsStandIns: Polly, Translate, Comprehend) behind one HTTP server.
//
// Start() binds (port 0 picks a free one) and serves on the server's own threads until Stop() or destruction.
//
//   ServiceServer server(options);
//   std::string error;
//   if (server.Start(error)) { ... server.BaseUrl() == "http://127.0.0.1:PORT" ... }

#include "ServiceOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace QuilboServices {

// One request the Amazon stand-ins answered: Polly's speech path or a JSON 1.1 call ("target" is its X-Amz-Target).
struct AmazonRequest {
    std::string path;
    std::string target;
    std::string body;
};

class ServiceServer {
public:
    explicit ServiceServer(ServiceOptions options);
    ~ServiceServer();
    ServiceServer(const ServiceServer&) = delete;
    ServiceServer& operator=(const ServiceServer&) = delete;

    // Fails, with the reason, when the database or the Amazon credentials file cannot be used or the port bound.
    bool Start(std::string& error);
    void Stop();

    int Port() const;
    // Requests that reached the extraction path since the server was made (a test's count of recognitions).
    int ExtractionRequests() const;
    std::string BaseUrl() const;

    // The last Amazon synthesis and JSON 1.1 requests, oldest first (at most kAmazonLogLength): what a speech or a
    // translation was asked with. Kept in memory only, never written.
    static constexpr std::size_t kAmazonLogLength = 256;
    std::vector<AmazonRequest> AmazonRequests() const;

    // Loads the recognisers the common pages need, so that the first page is not slowed by it.
    void Preload();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}
