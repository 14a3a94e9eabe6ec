// Files shared into the app: told apart by content, copied into "tempFile", each handled once; a PDF opens the
// page picker, a picture goes straight to recognition through the router, and a file that cannot be used imports
// nothing and leaves no earlier photo to be recognised in its place.

#include "Import/ImportFixture.h"

#include "Engine/Render/Texture2D.h"
#include "Platform/Folders/IFolders.h"
#include "Scripts/Tools/Media/MediaReceiver.h"
#include "Support/LogCapture.h"

using namespace Tests;
using Corvane::Scripts::Tools::Media::MediaReceiver;

namespace {

struct MediaReceiverTest : ImportFixture {
    void SetUp() override
    {
        ImportFixture::SetUp();
        receiver = Engine::GameObject::Create("Receiver")->AddComponent<MediaReceiver>();
    }
    std::filesystem::path TempFile() const { return Platform::PlatformServices::Folders().CacheFolder() / "tempFile"; }

    MediaReceiver* receiver = nullptr;
};

}

TEST_F(MediaReceiverTest, AShareIsTakenOnceAndItsContentDecidesTheRoad)
{
    // Before Init nothing is taken.
    MediaReceiver::Share(ThreePages("looks-like-a-photo.jpg").string());
    receiver->CheckForUploadedFile();
    EXPECT_FALSE(PdfService::instance);

    receiver->Init();
    driver->Step();
    ASSERT_TRUE(PdfService::instance);
    EXPECT_EQ(PdfService::instance->pdfPath, TempFile().string());
    EXPECT_EQ(PdfService::instance->pdfTotalPages, 3);
    EXPECT_TRUE(Active("Screen_Capture/PdfViewer"));
    EXPECT_TRUE(MediaReceiver::pendingFiles.empty());

    // Regaining focus does not import it again.
    auto* first = PdfService::instance.get();
    driver->runtime().SetApplicationFocus(false);
    driver->runtime().SetApplicationFocus(true);
    driver->Step();
    EXPECT_EQ(PdfService::instance.get(), first);

    // A picture shared next: the picker closes, and the processing page opens through the router.
    Import::WriteBytes(File("page.png"), Import::PngWithOrientation(50, 20, 1));
    const int launches = processingShows->shown;
    MediaReceiver::Share(File("page.png").string());
    driver->Step();
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));
    EXPECT_FALSE(PdfService::instance);
    EXPECT_FALSE(ocr->isReadingPDF);
    ASSERT_TRUE(ocr->_loadedTexture);
    EXPECT_EQ(ocr->_loadedTexture->width(), 50);
    EXPECT_EQ(processingShows->shown, launches + 1);
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_CaptureProcessing");
    EXPECT_FALSE(Active("Screen_Edit_Image"));
}

TEST_F(MediaReceiverTest, AShareThatCannotBeUsedImportsNothing)
{
    receiver->Init();
    const std::string jpeg = Import::JpegWithRedLeftColumn(400, 300);
    Import::WriteBytes(File("truncated.jpg"), jpeg.substr(0, jpeg.size() / 2));
    Import::WriteBytes(File("corrupt.pdf"), "%PDF-1.5\nbroken\n");
    struct Case {
        const char* name;
        std::string path;
        const char* logged;
        bool copied;
    };
    const Case cases[] = {
        { "missing file", File("nowhere.jpg").string(), "there is no such file", false },
        { "a folder", files.Root().string(), "it is not a file", false },
        { "truncated picture", File("truncated.jpg").string(), "not imported", true },
        { "corrupt PDF", File("corrupt.pdf").string(), "PDF not imported", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ocr->SetOCRTextureToProcess(Picture());
        const int launches = processingShows->shown;
        Tests::LogCapture log;
        MediaReceiver::Share(c.path);
        driver->Step();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(processingShows->shown, launches);
        EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));
        EXPECT_FALSE(PdfService::instance);
        EXPECT_EQ(std::filesystem::exists(TempFile()), c.copied);
        // A copied file that cannot be used drops the earlier photo; one never copied leaves the input alone.
        EXPECT_EQ(static_cast<bool>(ocr->_loadedTexture), !c.copied);
    }
    // The app's own links are not files.
    MediaReceiver::Share("quilbo://open");
    driver->Step();
    EXPECT_TRUE(MediaReceiver::pendingFiles.empty());
    // Nothing waiting: the copy is cleared.
    receiver->CheckForUploadedFile();
    EXPECT_FALSE(std::filesystem::exists(TempFile()));
}
