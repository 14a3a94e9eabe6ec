/*
 * Runs the include check script on a small temporary tree and looks at its exit status and its
 * messages. CheckTreeWith builds a fresh tree around one source file and captures what the script
 * prints. The test first goes through includes that must be reported with file and line, then
 * through includes that must pass.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct CheckRun {
    // Stays -1 if the script could not be started, which the allowed cases then report as a
    // failure.
    int status = -1;
    std::string output;
};

// Runs tools/checks/layer-includes.sh over a tree holding the one file given.
CheckRun CheckTreeWith(const fs::path& root, const std::string& file, const std::string& text)
{
    // Clears the tree of the previous case, so a message can only come from the file under test.
    fs::remove_all(root);
    // The headers that the quoted includes of the cases point to, so those includes name files
    // that exist in the tree.
    for (const char* header : { "src/Engine/Core/Debug.h", "src/Scripts/Managers/AppManager.h", "src/Scene/AppLayout.h" }) {
        fs::create_directories((root / header).parent_path());
        std::ofstream(root / header) << "#pragma once\n";
    }
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "#pragma once\n" << text << "\n";
    // Error output is joined to standard output, because the pipe reads only the latter.
    const std::string command = "bash " QUILBO_SOURCE_DIR "/tools/checks/layer-includes.sh " + root.string() + " 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, read);
    // pclose waits for the script and returns its wait status, not the bare exit code. It is 0
    // exactly when the script exits normally with 0.
    run.status = pclose(pipe);
    return run;
}

}

TEST(LayerIncludes, AnIncludeUpALayerOrOfAnotherLayersLibraryFailsNamingFileAndLine)
{
    struct Case {
        const char* file;
        const char* include;
        const char* named;
    };
    const Case crossing[] = {
        { "src/Engine/Text/A.cpp", "#include \"Scripts/Managers/AppManager.h\"", "src/Engine/Text/A.cpp:2: Engine includes" },
        { "src/Platform/Log/A.cpp", "#include \"Engine/Core/Debug.h\"", "src/Platform/Log/A.cpp:2: Platform includes" },
        { "src/Scripts/Tools/A.h", "#  include \"../../Scene/AppLayout.h\"", "src/Scripts/Tools/A.h:2: Scripts includes" },
        { "src/Scripts/Tools/A.cpp", "#include <fontconfig/fontconfig.h>", "src/Scripts/Tools/A.cpp:2: Scripts includes fontconfig" },
        { "src/Engine/Text/B.cpp", "#include <curl/curl.h>", "src/Engine/Text/B.cpp:2: Engine includes curl" },
        { "src/App/A.cpp", "#include <gtest/gtest.h>", "src/App/A.cpp:2: gtest/gtest.h is for tests" },
    };
    // The process number keeps test processes running at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("quilbo-layer-check-" + std::to_string(::getpid()));
    for (const Case& c : crossing) {
        SCOPED_TRACE(c.include);
        CheckRun run = CheckTreeWith(root, c.file, c.include);
        EXPECT_NE(run.status, 0);
        // A failing status alone could have another cause, so the message must also name the file,
        // the line and the layer or library.
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    }
    // No message is expected here, so the third field is empty and not read. The last case is an
    // include inside a comment, which must not count.
    const Case allowed[] = {
        { "src/App/A.cpp", "#include \"Scene/AppLayout.h\"", "" },
        { "src/Scene/A.cpp", "#include \"Engine/Core/Debug.h\"", "" },
        { "src/Engine/Text/A.cpp", "#include <pango/pangocairo.h>", "" },
        { "src/Scripts/Tools/A.cpp", "#include <nlohmann/json.hpp>", "" },
        { "src/Scripts/Tools/A.cpp", "// #include \"Scene/AppLayout.h\"", "" },
    };
    for (const Case& c : allowed) {
        SCOPED_TRACE(c.include);
        CheckRun run = CheckTreeWith(root, c.file, c.include);
        EXPECT_EQ(run.status, 0) << run.output;
    }
    fs::remove_all(root);
}
