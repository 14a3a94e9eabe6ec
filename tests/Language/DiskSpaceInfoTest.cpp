/*
 * Checks how byte counts become text in gibibytes and how the free space of a folder is read.
 */
#include "Scripts/Tools/Storage/DiskSpaceInfo.h"

#include "Platform/Folders/TemporaryFolders.h"

#include <gtest/gtest.h>

#include <locale>

using Corvane::Scripts::Tools::Storage::DiskSpaceInfo;

namespace {

// A locale whose numbers are written with a decimal comma, as a French one writes them.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}

TEST(DiskSpaceInfo, SizesAreGibibytesWithTwoDecimalsAndAPointWhateverTheLocale)
{
    // The locale takes ownership of the facet, so nothing here deletes it. The global locale is
    // process-wide and is put back at the end for the tests that follow.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(DiskSpaceInfo::FormatSpace(5368709120ull), "5.00 Go");
    EXPECT_EQ(DiskSpaceInfo::FormatSpace(0), "0.00 Go");
    // 1610612736 / 1073741824 = 1.5; below, 10737419 bytes are just over a hundredth of a
    // gibibyte.
    EXPECT_EQ(DiskSpaceInfo::FormatSpace(1610612736ull), "1.50 Go");
    EXPECT_EQ(DiskSpaceInfo::FormatSpace(10737419), "0.01 Go");
    std::locale::global(saved);
}

TEST(DiskSpaceInfo, TheFreeSpaceIsThatOfTheFolderAndNothingForAFolderThatIsNot)
{
    Platform::TemporaryFolders folders;
    auto bytes = DiskSpaceInfo::AvailableBytes(folders.DataFolder());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_GT(*bytes, 0u);
    EXPECT_FALSE(DiskSpaceInfo::AvailableBytes(folders.DataFolder() / "missing").has_value());
}
