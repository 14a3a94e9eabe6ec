/*
 * Checks a line file with a bound on its size: when the next line would take it past the bound,
 * the present file becomes old file 1, older ones move up a number, and the line starts a new
 * file. The tests write short lines of known length, then read the current file and the numbered
 * old ones to see where each line ended up.
 */
#include "Platform/Files/RotatingFile.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Content(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct RotatingFileTest : testing::Test {
    Tests::LogCapture log;
    Platform::TemporaryFolders folders { "quilbo-rotating" };
    // Members are initialised in the order of declaration, so path has to stay below folders.
    fs::path path = folders.DataFolder() / "journal" / "events.jsonl";
};

TEST_F(RotatingFileTest, AFullFileBecomesTheFirstOldOneAndOnlyTwoOldFilesAreKept)
{
    // Each line takes 10 bytes with its end: two fit under 25, the third starts a new file.
    Platform::RotatingFile file(path, 25, 2);
    // The third line would make 20 + 10 = 30 bytes, over 25, so the lines pair up as ab, cd, ef
    // and gh. Three moves follow, and the last one drops the pair ab.
    for (char c : std::string("abcdefgh"))
        ASSERT_TRUE(file.AppendLine(std::string(9, c)));

    EXPECT_EQ(Content(path), "ggggggggg\nhhhhhhhhh\n");
    EXPECT_EQ(Content(file.OldFile(1)), "eeeeeeeee\nfffffffff\n");
    EXPECT_EQ(Content(file.OldFile(2)), "ccccccccc\nddddddddd\n");
    EXPECT_FALSE(fs::exists(file.OldFile(3)));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(RotatingFileTest, AppendsToWhatAnEarlierRunWroteAndCountsItsSize)
{
    {
        Platform::RotatingFile first(path, 25, 1);
        ASSERT_TRUE(first.AppendLine("123456789"));
    }
    Platform::RotatingFile second(path, 25, 1);
    // The 10 bytes already in the file count: 10 + 10 = 20 fits, and the next line would make 30
    // and starts a new file.
    ASSERT_TRUE(second.AppendLine("abcdefghi"));
    EXPECT_EQ(Content(path), "123456789\nabcdefghi\n");
    ASSERT_TRUE(second.AppendLine("ABCDEFGHI"));
    EXPECT_EQ(Content(path), "ABCDEFGHI\n");
    EXPECT_EQ(Content(second.OldFile(1)), "123456789\nabcdefghi\n");
}

TEST_F(RotatingFileTest, ALineLongerThanTheBoundIsWrittenWholeToAFileOfItsOwn)
{
    Platform::RotatingFile file(path, 8, 1);
    ASSERT_TRUE(file.AppendLine("ab"));
    ASSERT_TRUE(file.AppendLine("a line far longer than eight bytes"));
    ASSERT_TRUE(file.AppendLine("cd"));
    EXPECT_EQ(Content(file.OldFile(1)), "a line far longer than eight bytes\n");
    EXPECT_EQ(Content(path), "cd\n");
}

TEST_F(RotatingFileTest, AFolderThatCannotBeMadeFailsWithAMessage)
{
    // A plain file stands where the folder is needed, so neither the folder nor the file in it can
    // be created.
    std::ofstream(folders.DataFolder() / "plain") << "a file, not a folder";
    Platform::RotatingFile file(folders.DataFolder() / "plain" / "events.jsonl", 100, 1);
    EXPECT_FALSE(file.AppendLine("x"));
    EXPECT_TRUE(log.Contains("Could not open"));
}

}
