#pragma once
// The whole app as main() runs a script, headless on the fake clock, against the local services started here (on
// 127.0.0.1, port 0), with the configuration read as the desktop reads it (the packaged file, then QUILBO_
// variables) and the file chooser answered by the script. A reader who has been here before: no first-run page.
//
//   Tests::ScriptedAppRun app;                    // starts the services; ASSERT_TRUE(app.started()) << app.error();
//   int status = app.Run("tap Screen_Capture/BottomMenu/PhotoButton\n...", { .cameraImage = page },
//                        [&] { text = CloudServiceContentStore::humanContent; });

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuilboServices {
class ServiceServer;
}

namespace Tests {

class ScriptedAppRun {
public:
    struct Inputs {
        std::filesystem::path cameraImage;    // the picture camera's photo
        std::vector<std::string> sharedFiles; // the command line's files
    };

    ScriptedAppRun();
    ~ScriptedAppRun();

    bool started() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // A folder for the run's files, removed with the run.
    const std::filesystem::path& Root() const;

    // Runs the script to its end; `beforeTeardown` reads the app's stores while they still hold the run's values.
    // Returns the script's exit code; a failed step is also a test failure.
    int Run(const std::string& script, const Inputs& inputs, const std::function<void()>& beforeTeardown = {});

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::string m_error;
};

}
