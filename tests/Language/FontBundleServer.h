#pragma once
// A content host on 127.0.0.1 for the font download tests: serves the built bundles (build-test/font-bundles) at
// the content host's paths, with any file's answer replaced by the test.
//
//   FontBundleServer host;
//   host.Replace("notosansarabic", { 200, "<html>Sign in</html>", "text/html" });
//   host.Start();   // host.BaseUrl(): the content host base

#include "Scripts/Tools/Service/FontDownloader.h"
#include "Support/LoopbackServer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace Tests {

class FontBundleServer {
public:
    static std::filesystem::path BundleFolder() { return std::filesystem::path(QUILBO_BINARY_DIR) / "font-bundles"; }
    static constexpr const char* kPath = "/Quilbo/fonts/NotoSans_Vesk6//";

    static std::string Bytes(const std::string& file)
    {
        std::ifstream in(BundleFolder() / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A bundle's four files in the device folder of the platform services' data folder, as a download leaves them.
    static void Install(const std::string& bundle)
    {
        const auto folder = Corvane::Scripts::Tools::Service::FontDownloader().DeviceFolder();
        std::filesystem::create_directories(folder);
        for (const std::string& file : { bundle, bundle + ".meta", bundle + ".manifest", bundle + ".manifest.meta" })
            std::filesystem::copy_file(BundleFolder() / file, folder / file, std::filesystem::copy_options::overwrite_existing);
    }

    FontBundleServer()
    {
        m_server.Script({ 404, "{\"error\": \"No such file\"}" });
    }

    // Serves every file of the bundle, each through Replace's answer when it has one.
    void ServeBundle(const std::string& bundle)
    {
        for (const std::string& file : { bundle, bundle + ".meta", bundle + ".manifest", bundle + ".manifest.meta" }) {
            m_server.On("GET", kPath + file, [this, file](const RecordedRequest&) {
                std::lock_guard lock(m_mutex);
                if (auto replaced = m_replaced.find(file); replaced != m_replaced.end())
                    return replaced->second;
                return ScriptedResponse { 200, Bytes(file), "application/octet-stream" };
            });
        }
    }

    void Replace(const std::string& file, ScriptedResponse answer)
    {
        std::lock_guard lock(m_mutex);
        m_replaced[file] = std::move(answer);
    }
    void Restore()
    {
        std::lock_guard lock(m_mutex);
        m_replaced.clear();
    }

    void Start() { m_server.Start(); }
    std::string BaseUrl() const { return m_server.BaseUrl(); }
    // The file names asked for, in order.
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> files;
        for (const RecordedRequest& request : m_server.Requests())
            files.push_back(request.path.substr(std::string(kPath).size()));
        return files;
    }

private:
    LoopbackServer m_server;
    std::mutex m_mutex;
    std::map<std::string, ScriptedResponse> m_replaced;
};

}
