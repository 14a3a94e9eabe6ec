#pragma once
// The whole app as main() runs a script, headless on the fake clock, against the local services started here (on
// 127.0.0.1, port 0): the configuration read as the desktop reads it (the packaged file, then QUILBO_ variables),
// the picture camera showing PageJpeg(), the file chooser answered by the script's `pick` step, `sharedFiles` on
// the command line, and a reader who has been here before (no first-run page) unless `preferencesFile` is set.
//
// One run is a list of script segments on the same app, each followed by its check while the app still runs; the
// first failing segment ends the run. Between segments a check may stop the services and start them again on the
// same port, or turn `online` (what the reachability query answers). After the run, whatever its end, the app's
// stores are read into `text`, `confidence`, `languages`, `sentImage` and `storedPages`.
//
//     struct MyRunTest : Tests::AppRunFixture {
//         std::string PageJpeg() override { return Tests::PhotographedPage("Le chat dort.", 900, 700, 30); }
//     };
//     RunApp({ { "tap Screen_Capture/BottomMenu/PhotoButton\n...", [&] { /* the app's state, mid-run */ } } });

#include "Engine/Render/Texture2D.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "ServiceOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuilboServices {
class ServiceServer;
}

namespace Tests {

class AppRunFixture : public testing::Test {
protected:
    AppRunFixture();
    ~AppRunFixture() override;

    // The picture the camera shows, as a JPEG file's bytes; asked for once, in SetUp, with `folders` ready.
    virtual std::string PageJpeg() = 0;

    // Stops the services, or starts them again on the port they had.
    void StopServices();
    void RestartServices();

    void SetUp() override;
    void TearDown() override;

    // The app as main() runs it; returns the script's exit code. A failed step is also a test failure.
    int RunApp(const std::string& script) { return RunApp({ { script, nullptr } }); }

    // One script after another on the same app, each followed by its check (while the app still runs); the first
    // failing script ends the run. Preferences given here are the reader's before the start.
    struct Segment {
        std::string script;
        std::function<void()> check;
    };
    int RunApp(const std::vector<Segment>& segments, const std::map<std::string, std::string>& extraPreferences = {});

    // Script lines that paste `text` (one line) on the capture page and wait for its result page.
    static std::string PasteScript(const std::string& text)
    {
        return "wait 1.5\n"
               "clipboard " + text + "\n"
               "frames 2\n"
               "tap Screen_Capture/BottomMenu/PasteButton\n"
               "wait-until-active 5 Screen_CaptureProcessing\n"
               "wait-until-active 30 Screen_Resultat\n"
               "frames 3\n";
    }

    // Script lines that take a photo with the camera shown and wait for its result page.
    static std::string PhotoScript()
    {
        return "wait 1\n"
               "tap Screen_Capture/BottomMenu/PhotoButton\n"
               "wait-until-active 5 Screen_CaptureProcessing\n"
               "wait-until-active 90 Screen_Resultat\n"
               "frames 3\n";
    }

    // The QUILBO_ variables the run's configuration reads: the services' addresses, then `environment`.
    std::map<std::string, std::string> RunEnvironment() const;

    // A folder for the run's files, removed with the fixture.
    Platform::TemporaryFolders folders { "quilbo-app-run" };
    QuilboServices::ServiceOptions options;
    std::unique_ptr<QuilboServices::ServiceServer> services;
    // The camera's picture: PageJpeg() written into `folders`.
    std::filesystem::path page;
    std::string base;
    // What the reachability query answers.
    bool online = true;
    // The files on the app's command line.
    std::vector<std::string> sharedFiles;
    // More of the app's environment (QUILBO_ variables over the packaged configuration).
    std::map<std::string, std::string> environment;
    // The folder the content host serves (empty: an empty one in `folders`); set before SetUp.
    std::filesystem::path contentFolder;
    // When set, each run's fresh data folder starts as a copy of this folder: the app started again on its data.
    std::filesystem::path seedData;
    // Set before SetUp: the services' Amazon stand-ins (Polly, Translate, Comprehend) check one key pair written
    // here, which the app finds through AWS_SHARED_CREDENTIALS_FILE, and the app's Amazon endpoint is the services.
    bool amazonStandIns = false;

    // Set to keep the reader's local preferences in this file across runs, as the desktop keeps them in its data
    // folder: nothing is preset then, so the first run is a first launch.
    std::filesystem::path preferencesFile;

    // Read from the app's stores once the run ends.
    std::string text;
    double confidence = 0;
    std::vector<std::string> languages;
    // The image the recognition run was given to send.
    std::shared_ptr<Engine::Texture2D> sentImage;
    // A PDF's pages as the page store holds them (empty when no PDF was opened).
    std::vector<std::string> storedPages;
};

}
