// The back key from the full-screen view of a PDF page: the capture page alone, the view gone with its result
// page, and the next result shown unblocked.

#include "Result/PdfNavigationFixture.h"

#include "Engine/Core/Time.h"
#include "Scripts/Tools/InputManager.h"

#include <gtest/gtest.h>

namespace {

struct BackFromPdfViewTest : Tests::PdfNavigationFixture {
    void SetUp() override
    {
        PdfNavigationFixture::SetUp();
        Engine::GameObject::Create("BackKey")->AddComponent<Corvane::Scripts::Tools::InputManager>();
        driver->RunFor(1); // past the first half second, where a first press would quit
    }
    void PressBack()
    {
        Platform::WindowEvent event;
        event.type = Platform::WindowEvent::Type::KeyDown;
        event.key = "Escape";
        window->Inject(event);
        event.type = Platform::WindowEvent::Type::KeyUp;
        window->Inject(event);
        driver->Step();
    }
};

}

TEST_F(BackFromPdfViewTest, BackLeavesTheViewForTheCapturePageAndTheNextResultIsNotBlocked)
{
    Store(2, "Page deux");
    Recognised(1, "Page un");
    Tap("Screen_Resultat/TopMenu/PageViewButton");
    driver->Step();
    ASSERT_TRUE(On("Screen_Resultat/PdfViewArea/PdfViewer/FullScreen"));
    ASSERT_TRUE(Blocked());

    PressBack();
    EXPECT_TRUE(On("Screen_Capture"));
    EXPECT_FALSE(On("Screen_Resultat"));
    EXPECT_FALSE(On("Screen_Resultat/PdfViewArea/PdfViewer"));
    EXPECT_FALSE(Engine::Application::quitRequested());

    driver->RunFor(1);
    Recognised(2, "Page deux");
    EXPECT_EQ(ShownPage(), "Page deux");
    EXPECT_FALSE(PickerShown());
    EXPECT_FALSE(Blocked());
}
