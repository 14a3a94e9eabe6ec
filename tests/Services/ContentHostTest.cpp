/*
 * Checks over HTTP that the files of the content folder are served under the font path, and that a
 * request which would leave that folder gets a 4xx. SetUp lays the files out before the service
 * starts, among them two decoys outside the content folder that hold one known phrase. The refusal
 * test searches each body for that phrase, so leaked bytes are noticed whatever status came with
 * them.
 */
#include "ServiceFixture.h"

#include <fstream>

namespace Tests {
namespace {

class ContentHostTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        std::filesystem::create_directories(folder / "content" / "Android");
        Write(folder / "content" / "Android" / "notosansarabic", "bundle bytes\x01\x02");
        Write(folder / "content" / "notosanshebrew.manifest", "manifest");
        Write(folder / "secret.txt", "outside the folder");
        Write(folder / "data" / "secret.txt", "outside the folder");
        StartService();
    }

    static void Write(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the next step; binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(ContentHostTest, ServesTheFilesOfThePlatformFolder)
{
    auto result = Get("/Quilbo/fonts/NotoSans_Vesk6/Android/notosansarabic");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "bundle bytes\x01\x02");

    // A platform without a folder of its own asks for "//file".
    result = Get("/Quilbo/fonts/NotoSans_Vesk6//notosanshebrew.manifest");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "manifest");

    result = Get("/Quilbo/fonts/NotoSans_Vesk6/Android/notosanssc");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
}

TEST_F(ContentHostTest, APathThatLeavesTheFolderIsRefused)
{
    // The link's own path stays inside the platform folder and its target does not, so a check of
    // the path's text alone would let it through.
    std::filesystem::create_symlink(folder / "secret.txt", folder / "content" / "Android" / "link");
    const char* paths[] = {
        "/Quilbo/fonts/NotoSans_Vesk6/../secret.txt",
        "/Quilbo/fonts/NotoSans_Vesk6/Android/../../secret.txt",
        "/Quilbo/fonts/NotoSans_Vesk6/..%2Fsecret.txt",
        "/Quilbo/fonts/NotoSans_Vesk6/%2e%2e/data/secret.txt",
        "/Quilbo/fonts/NotoSans_Vesk6/Android/..%5C..%5Csecret.txt",
        "/Quilbo/fonts/NotoSans_Vesk6/Android/link",
    };
    for (const char* path : paths) {
        auto result = Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_GE(result->status, 400) << path;
        EXPECT_LT(result->status, 500) << path;
        EXPECT_EQ(result->body.find("outside the folder"), std::string::npos) << path;
    }
}

}
}
