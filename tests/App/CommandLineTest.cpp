/*
 * Checks the argument parser on its own, then starts the built program to show that a headless run
 * needs no display server and ends by itself.
 */
#include "App/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(CommandLine, ParsesOptionsAndKeepsFiles)
{
    auto line = App::CommandLine::Parse({ "--headless", "--run-for", "2.5", "--data-dir", "/tmp/x", "page.pdf", "photo.jpg" });
    EXPECT_TRUE(line.error.empty());
    EXPECT_TRUE(line.headless);
    EXPECT_DOUBLE_EQ(*line.runFor, 2.5);
    EXPECT_EQ(*line.dataDir, "/tmp/x");
    EXPECT_EQ(line.files, (std::vector<std::string> { "page.pdf", "photo.jpg" }));
}

TEST(CommandLine, RejectsWhatItCannotUse)
{
    // A missing value, a word, a negative number and an unknown option are refused; "nan" has its
    // own case since it compares false with any limit.
    const std::vector<std::vector<std::string>> bad {
        { "--run-for" }, { "--run-for", "soon" }, { "--run-for", "-1" }, { "--run-for", "nan" }, { "--frobnicate" }, { "--data-dir" },
    };
    for (const auto& args : bad)
        EXPECT_FALSE(App::CommandLine::Parse(args).error.empty()) << args[0];
}

TEST(HeadlessRun, EndsOnItsOwnWithoutADisplay)
{
    auto dir = std::filesystem::temp_directory_path() / ("quilbo-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Both display variables are removed for the child alone, so the test holds on a desktop too.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " QUILBO_BINARY_DIR "/quilbo --headless --run-for 0.5 --data-dir " + dir.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "quilbo.log"));
    std::filesystem::remove_all(dir);
}
