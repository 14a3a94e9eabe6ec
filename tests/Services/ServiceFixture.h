/*
 * Gives a test its own service and removes its files afterwards. SetUp prepares an empty folder
 * and the options but starts nothing, so a derived test can still add files or change options
 * before it calls StartService. Put and Get go through the client made there, so they must not be
 * called before it or after StopService.
 */
#pragma once
// Starts quilbo-services in-process on 127.0.0.1, a free port and a fresh data folder, with an HTTP client to it.

#include "ServiceServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Tests {

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter { 0 };
        // The process id separates test runs going on at once, and the counter separates tests
        // within one. What an earlier process with the same id left behind is removed below.
        folder = std::filesystem::temp_directory_path()
            / ("quilbo-services-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataFolder = (folder / "data").string();
        options.contentFolder = (folder / "content").string();
        options.FillDefaults();
        // Pages are read in a few seconds, but a busy machine must not turn a test into a time-out.
        options.timeLimit = std::chrono::minutes(10);
    }

    void TearDown() override
    {
        client.reset();
        server.reset();
        std::filesystem::remove_all(folder);
    }

    void StartService()
    {
        // The folder is left alone here, so a test can start the service again on the data it has
        // stored.
        client.reset();
        server = std::make_unique<QuilboServices::ServiceServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        // 600 s equals the ten-minute limit set in SetUp, so the client waits as long as the
        // service may work.
        client->set_read_timeout(600, 0);
        client->set_write_timeout(600, 0);
    }

    void StopService()
    {
        client.reset();
        server.reset();
    }

    httplib::Result Put(const std::string& path, const std::string& body,
        const std::string& contentType = "application/json")
    {
        return client->Put(path.c_str(), body, contentType.c_str());
    }

    httplib::Result Get(const std::string& path) { return client->Get(path.c_str()); }

    std::filesystem::path folder;
    QuilboServices::ServiceOptions options;
    std::unique_ptr<QuilboServices::ServiceServer> server;
    std::unique_ptr<httplib::Client> client;
};

}
