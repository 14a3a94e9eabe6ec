// The desktop's file chooser as a program: the argument array each tool gets (MIME filters, the pictures folder
// for the gallery, a title passed as one argument whatever it holds), and a pick through a stand-in zenity that
// answers a path or a cancel.

#include "Import/ImportFixtures.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Pickers/DesktopFilePicker.h"
#include "Platform/Pickers/DialogFileChooser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Platform::DialogFileChooser;
using Platform::PickerStart;
using Platform::PickRequest;

// A stand-in chooser on its own PATH: records its arguments one a line, prints `answer`, exits with `status`.
std::string FakeTool(const std::filesystem::path& folder, const char* name, const std::string& answer, int status)
{
    const auto tool = folder / name;
    Tests::Import::WriteBytes(tool, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\nprintf '%s\\n' '"
            + answer + "'\nexit " + std::to_string(status) + "\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    return folder.string();
}

// Polls until the pick is answered; the stand-in runs as a real process.
std::optional<std::optional<std::filesystem::path>> PickWith(Platform::DesktopFilePicker& picker, PickRequest request)
{
    std::optional<std::optional<std::filesystem::path>> answer;
    picker.Pick(std::move(request), [&](std::optional<std::filesystem::path> file) { answer = file; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        picker.Poll();
        std::this_thread::yield();
    }
    return answer;
}

}

TEST(FileChooserTest, EachToolGetsItsFiltersAndFolderAsSeparateArguments)
{
    const PickRequest files { { "image/*", "application/pdf" }, PickerStart::Files, "Choose a file; rm -rf ~ $(x)" };
    const PickRequest gallery { { "image/*" }, PickerStart::Pictures, "Pictures" };
    const std::filesystem::path pictures = "/home/reader/Images";
    EXPECT_EQ(DialogFileChooser::Arguments("/usr/bin/zenity", files, pictures),
        (std::vector<std::string> { "/usr/bin/zenity", "--file-selection", "--title=Choose a file; rm -rf ~ $(x)",
            "--file-filter=Choose a file; rm -rf ~ $(x) | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.pdf *.PDF" }));
    EXPECT_EQ(DialogFileChooser::Arguments("/usr/bin/zenity", gallery, pictures),
        (std::vector<std::string> { "/usr/bin/zenity", "--file-selection", "--title=Pictures", "--filename=/home/reader/Images/",
            "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG" }));
    EXPECT_EQ(DialogFileChooser::Arguments("/usr/bin/kdialog", files, pictures),
        (std::vector<std::string> { "/usr/bin/kdialog", "--getopenfilename", ".", "image/* application/pdf", "--title",
            "Choose a file; rm -rf ~ $(x)" }));
    EXPECT_EQ(DialogFileChooser::Arguments("/usr/bin/kdialog", gallery, pictures),
        (std::vector<std::string> { "/usr/bin/kdialog", "--getopenfilename", "/home/reader/Images", "image/*", "--title", "Pictures" }));
}

TEST(FileChooserTest, APickAnswersTheChosenFileOrACancel)
{
    // No session bus here: the portal is not tried, the stand-in zenity is.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string savedBus = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Platform::TemporaryFolders folders("quilbo-chooser");
    const PickRequest request { { "image/*" }, PickerStart::Pictures, "Un titre \"cité\" $HOME" };
    {
        Platform::DesktopFilePicker picker(folders.Root() / "Pictures", FakeTool(folders.Root(), "zenity", "/tmp/page 1.jpg", 0));
        auto answer = PickWith(picker, request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, std::filesystem::path("/tmp/page 1.jpg"));
        const auto args = Tests::Import::ReadBytes(folders.Root() / "args");
        EXPECT_NE(args.find("--title=Un titre \"cité\" $HOME\n"), std::string::npos) << args;
        EXPECT_FALSE(picker.IsBusy());
    }
    {
        Platform::DesktopFilePicker picker(folders.Root() / "Pictures", FakeTool(folders.Root(), "zenity", "", 1));
        auto answer = PickWith(picker, request);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(*answer);
    }
    {
        // Neither tool on PATH: a cancel, said in the log.
        Platform::DesktopFilePicker picker(folders.Root() / "Pictures", (folders.Root() / "nothing-here").string());
        auto answer = PickWith(picker, request);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(*answer);
    }
    if (!savedBus.empty())
        ::setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
}
