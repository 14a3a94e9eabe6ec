// Telling a shared file's type from its content, and handing files from a second start of the app to the first
// over the owner-only socket.

#include "Import/ImportFixtures.h"
#include "Platform/Files/ContentType.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Instance/InstanceChannel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Platform::InstanceChannel;
using namespace Tests::Import;

}

// The names are chosen to mislead: a PDF called .jpg, a JPEG called .pdf and a PNG with no
// extension, so a guess from the name would fail each check. A file that does not exist gives an
// empty type.
TEST(ContentTypeTest, TheContentTellsTheTypeWhateverTheName)
{
    Platform::TemporaryFolders folders("quilbo-type");
    WritePdf(folders.Root() / "scan.jpg", { Portrait("page") });
    WriteBytes(folders.Root() / "photo.pdf", JpegWithRedLeftColumn(8, 8));
    WriteBytes(folders.Root() / "shot", PngWithOrientation(8, 8, 1));
    EXPECT_EQ(Platform::ContentType::Sniff((folders.Root() / "scan.jpg").string()), "application/pdf");
    EXPECT_EQ(Platform::ContentType::Sniff((folders.Root() / "photo.pdf").string()), "image/jpeg");
    EXPECT_EQ(Platform::ContentType::Sniff((folders.Root() / "shot").string()), "image/png");
    EXPECT_EQ(Platform::ContentType::Sniff((folders.Root() / "missing").string()), "");
}

TEST(InstanceChannelTest, ASecondStartHandsItsFilesToTheFirst)
{
    Platform::TemporaryFolders folders("quilbo-instance");
    const auto socket = *InstanceChannel::SocketPath(folders.Root().string(), "quilbo");
    std::string error;
    EXPECT_FALSE(InstanceChannel::Send(socket, { "a.pdf" }, error)) << "nobody listens yet";

    auto first = InstanceChannel::Listen(socket, error);
    ASSERT_TRUE(first) << error;
    // Masking with 0777 keeps just the permission bits. The check is on the folder holding the
    // socket, which has to be open to its owner alone.
    struct stat folder {};
    ASSERT_EQ(::stat(socket.parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_FALSE(InstanceChannel::Listen(socket, error)) << "a second listener while the first runs";

    // Both sends must succeed before Receive is first called, so the files have to wait in the
    // channel.
    ASSERT_TRUE(InstanceChannel::Send(socket, { "/tmp/page one.jpg", "relative.pdf" }, error)) << error;
    ASSERT_TRUE(InstanceChannel::Send(socket, { "/tmp/later.png" }, error)) << error;
    std::vector<std::string> received;
    // One Receive may return before everything has arrived, so the loop gathers until it has three
    // files. The limit of 1000 polls turns a lost file into a failed comparison, not a hang.
    for (int poll = 0; poll < 1000 && received.size() < 3; ++poll)
        for (auto& file : first->Receive())
            received.push_back(file);
    // Order of sending is kept, the space in a name survives, and the relative path arrives joined
    // to the current directory.
    EXPECT_EQ(received, (std::vector<std::string> { "/tmp/page one.jpg", (std::filesystem::current_path() / "relative.pdf").string(), "/tmp/later.png" }));
    EXPECT_TRUE(first->Receive().empty());
}

TEST(InstanceChannelTest, ASocketLeftByAnEndedAppIsTakenOverAndAFolderOthersMayEnterIsRefused)
{
    Platform::TemporaryFolders folders("quilbo-instance");
    const auto socket = *InstanceChannel::SocketPath(folders.Root().string(), "quilbo");
    std::string error;
    {
        auto ended = InstanceChannel::Listen(socket, error);
        ASSERT_TRUE(ended) << error;
    }
    // What a crash leaves: the socket file with nobody behind it.
    WriteBytes(socket, "");
    auto next = InstanceChannel::Listen(socket, error);
    ASSERT_TRUE(next) << error;
    // Releasing the listener first means the refusal below cannot come from one still running.
    next.reset();

    // Adding group read and execute turns a 0700 folder into 0750, enough for Listen to refuse it.
    std::filesystem::permissions(socket.parent_path(), std::filesystem::perms::group_read | std::filesystem::perms::group_exec,
        std::filesystem::perm_options::add);
    EXPECT_FALSE(InstanceChannel::Listen(socket, error));
    EXPECT_NE(error.find("not this user's alone"), std::string::npos) << error;
    EXPECT_FALSE(InstanceChannel::SocketPath("", "quilbo"));
    EXPECT_FALSE(InstanceChannel::SocketPath("relative/run", "quilbo"));
}
