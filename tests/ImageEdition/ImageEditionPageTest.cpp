// The edition page on the app's layout: the preview's timing, crop, turn, brightness, the ending and its single
// hand-over, long mask strokes and what hiding the page resets.

#include "ImageEdition/EditionFixture.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Tools/ImageEdition/CropFrame.h"
#include "Scripts/Tools/ImageEdition/EditModeUIHandler.h"
#include "Scripts/Tools/ImageEdition/MaskStrokeDisplay.h"
#include "Scripts/Tools/ImageEdition/MaskingHandler.h"
#include "Scripts/UI/LoaderManager.h"

#include <gtest/gtest.h>

namespace {

using Tests::EditionFixture;
using Tests::ImageEdition::EditionMode;
using Tests::ImageEdition::EditionRendering;
namespace ImageEdition = Tests::ImageEdition;

class ImageEditionPageTest : public EditionFixture {
protected:
    // The ending runs over several frames, so the driver steps until the page reports it done,
    // with a limit in case it never does. A failed assertion leaves just this helper and not the
    // calling test, which therefore has to assert the handed-over picture itself before reading
    // it.
    void EndAndWait()
    {
        edition->OnEndEditButton();
        ASSERT_TRUE(driver->RunUntil([this] { return edition->isDoneEditing; }, 30));
    }
    Engine::UI::RectTransform* PreviewFrame() const { return edition->capturePreviewFrame.get(); }
};

}

TEST_F(ImageEditionPageTest, ThePreviewShrinksTheCircleFillsInSixtyFramesAndTheSlideOutStartsPastThreeQuarters)
{
    ASSERT_EQ(edition->LoadingCircleFrames(), 60);
    Preview(Gradient(12, 10));
    // The starting place is read before the first frame, as the baseline for the slide: 0 up to
    // frame 45, 15 on frame 46 and 225 on frame 60, the same frame on which the circle is full and
    // the edit counts as done.
    const float startX = PreviewFrame()->anchoredPosition().x;
    for (int frame = 1; frame <= 60; ++frame) {
        driver->Step();
        EXPECT_FLOAT_EQ(edition->loadingCircle->fillAmount(), float(frame) / 60) << frame;
        const float moved = startX - PreviewFrame()->anchoredPosition().x;
        // Fill 45/60 is 0.75, not past it: the preview leaves on frame 46, 15 units a frame.
        EXPECT_FLOAT_EQ(moved, frame < 46 ? 0.0f : 15.0f * float(frame - 45)) << frame;
        EXPECT_EQ(edition->isDoneEditing, frame == 60) << frame;
    }
    // Shrunk by tenths until at most a fifth of the page's height.
    EXPECT_LE(PreviewFrame()->rect().height, 1920 * 0.2f);
    // The limit is 1920 x 0.2 = 384. The size one step earlier was still above it, so after one
    // more tenth the height must be above 345.6; anything smaller means the shrinking went on
    // after the picture already fitted.
    EXPECT_GT(PreviewFrame()->rect().height, 1920 * 0.2f * 0.9f);
    // Unedited, the picture is the one given.
    EXPECT_EQ(States(), 0u);
}

TEST_F(ImageEditionPageTest, ATapOpensTheEditorInTransformWithTheFirstStateAndNoAutomaticEnd)
{
    OpenEditor(Gradient(12, 10));
    EXPECT_FALSE(edition->animationBackground->activeSelf());
    EXPECT_TRUE(edition->editionBackground->activeSelf());
    EXPECT_EQ(Modes().currentEditionMode(), EditionMode::Transform);
    EXPECT_TRUE(edition->cropFrame->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Find("Screen_Edit_Image/Edition/BottomMenu/TransformButton/Active")->activeSelf());
    // Opening the editor records the untouched picture as the first state, so one state means
    // there is nothing to undo. Previewing alone records none.
    EXPECT_EQ(States(), 1u);
    // This wait is longer than the preview needs to end by itself, so an automatic ending that
    // survived the tap would show here.
    driver->RunFor(3);
    EXPECT_FALSE(edition->isDoneEditing);
    // One mode at a time: the brightness button closes the transform mode and lights only its own.
    edition->OnBrightnessClick();
    EXPECT_EQ(Modes().currentEditionMode(), EditionMode::Brightness);
    EXPECT_FALSE(edition->cropFrame->gameObject()->activeSelf());
    EXPECT_FALSE(Find("Screen_Edit_Image/Edition/BottomMenu/TransformButton/Active")->activeSelf());
    EXPECT_TRUE(Find("Screen_Edit_Image/Edition/BottomMenu/BrightnessButton/Active")->activeSelf());
    // Pressing the button of the mode already open closes it and leaves no mode at all, rather
    // than going back to transform.
    edition->OnBrightnessClick();
    EXPECT_EQ(Modes().currentEditionMode(), EditionMode::None);
    EXPECT_FALSE(Find("Screen_Edit_Image/Edition/BottomMenu/BrightnessButton/Active")->activeSelf());
}

TEST_F(ImageEditionPageTest, ACropWithinTwoPixelsIsNoCropAndThreePixelsMakeAState)
{
    // 12 x 10 pixels fitted at 82 display units a pixel.
    const struct {
        // The edges are given in image pixels from the image's own edge, negative meaning inwards.
        // The table tries each edge alone and both together, since two small moves must not add up
        // to a crop.
        float right, top;
        bool crops;
        int width, height;
    } cases[] = {
        { -2, 0, false, 12, 10 },
        { 0, -2, false, 12, 10 },
        { -2, -2, false, 12, 10 },
        { -3, 0, true, 9, 10 },
        { 0, -3, true, 12, 7 },
    };
    for (const auto& c : cases) {
        OpenEditor(Gradient(12, 10));
        // The scale turns pixels into display units: 12 x 82 = 984 and 10 x 82 = 820, so a right
        // edge of -3 is 246 units in. The two and three pixel cases mean what they say just when
        // this scale holds.
        ASSERT_FLOAT_EQ(edition->scaleFactor, 82);
        edition->EditCropFrame(0, c.top, c.right, 0);
        edition->OnMaskClick(); // ends the transform edit
        // One state comes from opening the editor. A crop that is taken adds the second; a refused
        // one must leave the history and the picture's size alone.
        EXPECT_EQ(States(), c.crops ? 2u : 1u) << c.right << "," << c.top;
        EXPECT_EQ(edition->hasCrop, c.crops);
        EXPECT_EQ(Shown().width(), c.width);
        EXPECT_EQ(Shown().height(), c.height);
        // The crop keeps the bottom-left pixels where they were.
        EXPECT_EQ(Shown().GetPixel32(0, 0), Engine::Color32({ 0, 0, 100, 255 }));
        // The page is hidden between cases so that the history and the crop flag start afresh;
        // otherwise the counts above would carry over.
        editPage->SetActive(false);
    }
}

TEST_F(ImageEditionPageTest, AHandleDraggedPastTheMinimumSizeStopsAtItsLastAcceptedEdge)
{
    OpenEditor(Gradient(12, 10));
    auto& ui = *edition->uiHandler();
    // 12 pixels are 984 units: the right edge may come no closer than 100 units to the left one.
    edition->EditCropFrame(0, 0, -5, 0);
    EXPECT_FLOAT_EQ(ui.cropFrame->offsetMax().x, -410);
    edition->EditCropFrame(0, 0, -11, 0);
    EXPECT_FLOAT_EQ(ui.cropFrame->offsetMax().x, -410);
    // A move past the image is refused in the same way: the edge is not pulled to 0 but keeps its
    // last accepted value.
    edition->EditCropFrame(0, 0, 2, 0); // past the image edge
    EXPECT_FLOAT_EQ(ui.cropFrame->offsetMax().x, -410);
    EXPECT_FLOAT_EQ(ui.cropFrame->offsetMin().x, 0);
}

TEST_F(ImageEditionPageTest, TurningRendersFromTheBaseSoTenThenTwentyIsTwentyAndZeroKeepsIt)
{
    auto picture = Gradient(12, 10);
    OpenEditor(picture);
    edition->OnRotationSliderValueChanged(10);
    edition->OnRotationSliderValueChanged(20);
    // The slider and the renderer count in opposite directions, so 20 on the slider is a render of
    // -20. Had the second turn been made on the result of the first, the picture would have been
    // turned by 30 and resampled twice, and would not match this single render.
    const auto direct = EditionRendering::CaptureRotatedImage(-20, *picture);
    ASSERT_EQ(Shown().width(), direct->width());
    ASSERT_EQ(Shown().height(), direct->height());
    EXPECT_EQ(Shown().GetPixels32(), direct->GetPixels32());
    EXPECT_EQ(edition->totalRotation, -20);
    // The base must remain the very same picture object, since later turns are rendered from it.
    EXPECT_EQ(edition->baseTexture, picture);
    EXPECT_TRUE(edition->hasEditionToSave);

    // A slider value that truncates to 0 must not render the straight picture again: the pixels
    // stay those of the turn by 20, and the display itself is left without any tilt.
    edition->OnRotationSliderValueChanged(0.7f); // truncated: 0
    EXPECT_EQ(Shown().GetPixels32(), direct->GetPixels32());
    EXPECT_EQ(edition->imageEditionDisplay->rectTransform()->localEulerAngles().z, 0);
    // Neither a turn nor a brightness is an undo state, and neither empties redo.
    edition->OnBrightnessSliderValueChanged(1.4f);
    EXPECT_EQ(States(), 1u);
}

TEST_F(ImageEditionPageTest, BrightnessIsClampedAndReachesTheDisplayMaterial)
{
    OpenEditor(Gradient(12, 10));
    // The accepted range is 0.1 to 1.9, so the ends of the slider and a negative value are pulled
    // in, while 1.25 passes through. The page's own number and the display's material must agree,
    // or the picture handed on would differ from the one seen.
    const std::pair<float, float> cases[] = { { 0, 0.1f }, { 2, 1.9f }, { 1.25f, 1.25f }, { -3, 0.1f } };
    for (const auto& [value, expected] : cases) {
        edition->OnBrightnessSliderValueChanged(value);
        EXPECT_FLOAT_EQ(edition->brightness, expected) << value;
        EXPECT_FLOAT_EQ(edition->imageEditionDisplay->material().GetFloat("_Brightness"), expected) << value;
    }
    EXPECT_TRUE(edition->hasBrightness);
}

TEST_F(ImageEditionPageTest, EndWithAPendingCropHandsOnTheCropWithTheBrightnessBakedOnce)
{
    OpenEditor(Gradient(12, 10));
    edition->OnBrightnessSliderValueChanged(1.5f);
    edition->EditCropFrame(0, 0, -3, 0); // still in transform mode: the crop is pending
    // Ending must first take the crop that no mode change has taken yet, then bake the brightness.
    // The picture is 9 wide because of the first and brighter because of the second.
    EndAndWait();
    ASSERT_TRUE(ocr->_loadedTexture);
    const auto& sent = *ocr->_loadedTexture;
    ASSERT_EQ(sent.width(), 9);
    ASSERT_EQ(sent.height(), 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(sent.GetPixel32(x, y), Engine::Color32({ uint8_t(15 * x), uint8_t(15 * y), 150, 255 })) << x << "," << y;
    // The display no longer adds the brightness the image now carries.
    EXPECT_FLOAT_EQ(edition->imageEditionDisplay->material().GetFloat("_Brightness"), 1);
}

TEST_F(ImageEditionPageTest, EndTappedTwiceMakesOneEndingAndOneHandOver)
{
    // The server leaves the request unanswered, so no reply can move the app on while the launches
    // are being counted.
    server.Script({ .neverAnswer = true });
    camera->frames.push_back(Frame(640, 480));
    ShowCapturePage();
    driver->RunFor(1.1);
    capture->OnPhotoButton();
    driver->Step();
    Tap("Screen_Edit_Image/PreviewPhase/PreviewArea/PreviewFrame");
    ASSERT_EQ(Modes().currentEditionMode(), EditionMode::Transform);
    // The colour is copied before the edit is ended, to be compared with the same central pixel of
    // the handed-over picture. Nothing is cropped or turned, so the centre stays the same pixel.
    const auto before = edition->DisplayedImage();
    const auto pixel = before->GetPixel32(before->width() / 2, before->height() / 2);
    edition->OnBrightnessSliderValueChanged(1.2f);
    // Launches are counted from here, so showings before the ending do not matter.
    const int launches = processingShows->shown;
    Tap("Screen_Edit_Image/Edition/TopMenu/EndButton");
    // The second tap calls the handler directly, so it reaches the page even if the button itself
    // no longer reacts.
    edition->OnEndEditButton();
    ASSERT_TRUE(driver->RunUntil([this, launches] { return processingShows->shown > launches; }, 30));
    // The first launch has already been seen; this extra time gives a second one the chance to
    // appear before the count is checked.
    driver->RunFor(1);
    EXPECT_EQ(processingShows->shown, launches + 1);
    const auto& sent = *ocr->_loadedTexture;
    // The factor must be in the picture exactly once. Two endings running over each other could
    // bake it twice even if a single launch were counted.
    EXPECT_EQ(sent.GetPixel32(sent.width() / 2, sent.height() / 2), EditionRendering::Brighten(pixel, 1.2f));
    EXPECT_FALSE(editPage->activeSelf());
}

TEST_F(ImageEditionPageTest, AMaskStrokeOfFifteenHundredPointsIsPaintedOverItsWholeLength)
{
    // A flat grey picture, so any pixel that differs from it was painted by the stroke.
    auto picture = std::make_shared<Engine::Texture2D>(600, 500, Engine::Color::FromBytes(50, 50, 50));
    OpenEditor(picture);
    edition->OnMaskClick();
    ASSERT_EQ(Modes().currentEditionMode(), EditionMode::Masking);
    auto* mask = edition->maskDisplay.get();
    auto* rect = mask->rectTransform();
    const float s = edition->scaleFactor;
    // Image pixel -> screen point, through the display's rectangle (centred on its pivot).
    auto screen = [&](float px, float py) { return rect->TransformPoint({ (px - 300) * s, (py - 250) * s }); };

    Engine::UI::PointerEventData finger;
    finger.position = screen(20, 250);
    mask->OnPointerDown(finger);
    driver->Step();
    for (int i = 1; i < 1500; ++i) {
        // The 1499 moves spread over 560 pixels, about 0.37 of a pixel each. With the point from
        // the press this makes 1500, and moves smaller than a pixel must still count as new
        // points.
        finger.position = screen(20 + 560.0f * float(i) / 1499, 250);
        mask->OnDrag(finger);
        driver->Step();
        // A still finger adds nothing.
        if (i == 700) {
            // The same position is sent again. Were it recorded, the count of points after the
            // loop would be one too high.
            mask->OnDrag(finger);
            driver->Step();
        }
    }
    // The first 1024 points were painted; the new stroke goes on from the last of them, the still finger skipped.
    EXPECT_EQ(edition->maskingHandler()->points.size(), 1500u - 1024u + 1u);
    mask->OnPointerUp(finger);
    driver->Step(2);

    const auto& painted = Shown();
    // The check walks over the place where the first stroke gives way to the second, so a gap at
    // the join would fail here.
    for (int x = 20; x <= 580; ++x)
        ASSERT_EQ(painted.GetPixel32(x, 250), EditionRendering::kMaskColor) << x;
    EXPECT_EQ(painted.GetPixel32(300, 400), Engine::Color32({ 50, 50, 50, 255 }));
    EXPECT_TRUE(edition->hasDrawing);
    // The buffer is let go once the stroke is finished, so it does not stay allocated between
    // strokes.
    EXPECT_FALSE(edition->maskingHandler()->pointBuffer);
    // The buffer's worth, then the rest: two strokes, two undo states after the first.
    EXPECT_EQ(States(), 3u);
    // The painting goes to a copy; the picture given to the page must stay grey, as a reset
    // returns to it.
    EXPECT_EQ(picture->GetPixel32(300, 250), Engine::Color32({ 50, 50, 50, 255 }));
}

TEST_F(ImageEditionPageTest, AStrokeStartedOutsideTheImagePaintsNothing)
{
    OpenEditor(Gradient(12, 10));
    edition->OnMaskClick();
    auto* mask = edition->maskDisplay.get();
    auto* rect = mask->rectTransform();
    Engine::UI::PointerEventData finger;
    // The rectangle is centred on its pivot and reaches half its width to each side, so a full
    // width to the right is half a width outside the image.
    finger.position = rect->TransformPoint({ rect->rect().width, 0 });
    mask->OnPointerDown(finger);
    driver->Step(3);
    mask->OnPointerUp(finger);
    driver->Step(2);
    // The single state is the one from opening: a stroke without a point on the image must add no
    // undo step and must not mark the picture as drawn on.
    EXPECT_EQ(States(), 1u);
    EXPECT_FALSE(edition->hasDrawing);
}

TEST_F(ImageEditionPageTest, UndoRedoAndResetWalkTheHistoryAndTheButtonsFollowIt)
{
    auto picture = Gradient(12, 10);
    OpenEditor(picture);
    auto* undo = edition->undoButton.get();
    auto* redo = edition->redoButton.get();
    // The buttons are checked after a frame has run, since they follow the history from frame to
    // frame. The frames after the later actions serve the same purpose.
    driver->Step();
    EXPECT_FALSE(undo->interactable());
    edition->EditCropFrame(0, 0, -3, 0);
    edition->OnBrightnessClick(); // takes the crop
    driver->Step();
    EXPECT_TRUE(undo->interactable());
    EXPECT_FALSE(redo->interactable());
    edition->OnUndoButton();
    driver->Step();
    EXPECT_EQ(Shown().width(), 12);
    EXPECT_NE(edition->DisplayedImage(), picture); // a fresh copy, never the state itself
    EXPECT_FALSE(undo->interactable());
    EXPECT_TRUE(redo->interactable());
    edition->OnRedoButton();
    EXPECT_EQ(Shown().width(), 9);

    edition->OnResetImageClick();
    // Reset gives back the original picture object itself, unlike undo, and empties the history
    // completely: no state is left, not even the one made on opening, so neither button has
    // anything to do.
    EXPECT_EQ(edition->DisplayedImage(), picture);
    EXPECT_EQ(States(), 0u);
    driver->Step();
    EXPECT_FALSE(undo->interactable());
    EXPECT_FALSE(redo->interactable());
}

TEST_F(ImageEditionPageTest, HidingThePageResetsEveryFieldForTheNextPreview)
{
    OpenEditor(Gradient(12, 10));
    edition->EditCropFrame(0, 0, -3, 0);
    edition->OnMaskClick();
    edition->OnBrightnessSliderValueChanged(1.6f);
    // The sliders are moved without notifying, so their handlers do not run and each must be put
    // back by the page itself. Everything set up here differs from its resting value, otherwise
    // the checks below would pass with no reset at all.
    edition->brightnessSlider->SetValueWithoutNotify(1.6f);
    edition->rotationSlider->SetValueWithoutNotify(30);
    edition->brushSlider->SetValueWithoutNotify(2);
    edition->hasEditionToSave = true;
    edition->isDoneEditing = true;
    EditionRendering::instance->ApplyMaterial(edition->imageEditionDisplay->material());

    editPage->SetActive(false);
    EXPECT_EQ(States(), 0u);
    EXPECT_FALSE(Modes().CanRedo());
    EXPECT_FALSE(edition->isDoneEditing);
    EXPECT_FALSE(edition->hasEditionToSave);
    EXPECT_FALSE(edition->capturePreview->texture());
    EXPECT_FALSE(edition->animationBackground->activeSelf());
    EXPECT_FALSE(edition->editionBackground->activeSelf());
    EXPECT_EQ(Modes().currentEditionMode(), EditionMode::None);
    EXPECT_FALSE(edition->maskDisplay->gameObject()->activeSelf());
    EXPECT_FALSE(edition->cropFrame->gameObject()->activeSelf());
    EXPECT_FALSE(edition->hideAnimation);
    // Rest is 1 for the brightness and for the brush slider, not 0: 1 leaves the colours alone,
    // and brush index 1 is the middle size.
    EXPECT_FLOAT_EQ(edition->brightness, 1);
    EXPECT_FLOAT_EQ(edition->imageEditionDisplay->material().GetFloat("_Brightness"), 1);
    // The renderer is shared through its instance, so a material left applied would brighten the
    // next picture as well.
    EXPECT_FALSE(EditionRendering::instance->hasMaterial());
    EXPECT_FLOAT_EQ(edition->brightnessSlider->value(), 1);
    EXPECT_FLOAT_EQ(edition->rotationSlider->value(), 0);
    EXPECT_FLOAT_EQ(edition->brushSlider->value(), 1);

    // Shown again: the preview frame back where it was, the kinds of edit cleared; a preview given over an open
    // editor starts afresh too.
    const float x = PreviewFrame()->anchoredPosition().x;
    // The flag is set by hand while the page is hidden, so it can be cleared by nothing but the
    // showing or the new preview.
    edition->hasCrop = true;
    Preview(Gradient(12, 10));
    EXPECT_FALSE(edition->hasCrop);
    EXPECT_FLOAT_EQ(PreviewFrame()->anchoredPosition().x, x);
    driver->Step();
    edition->OnPreviewClick();
    edition->OnMaskClick();
    // Here the page is not hidden in between: a new picture arrives while the mask mode is open,
    // and the page must go back to the preview phase with no mode and no history.
    edition->SetPreview(Gradient(12, 10));
    EXPECT_TRUE(edition->animationBackground->activeSelf());
    EXPECT_FALSE(edition->editionBackground->activeSelf());
    EXPECT_EQ(Modes().currentEditionMode(), EditionMode::None);
    EXPECT_EQ(States(), 0u);
}

TEST_F(ImageEditionPageTest, ALoaderWaitingForTheEditClosesWhenTheEditEndsOrThePageIsHidden)
{
    using Corvane::Scripts::UI::LoaderManager;
    Preview(Gradient(12, 10));
    // The source is a callable that the page provides. It is first checked to be set, then called.
    ASSERT_TRUE(LoaderManager::sources.isDoneEditing);
    EXPECT_FALSE(LoaderManager::sources.isDoneEditing());
    // This is long enough for an untouched preview to fill its circle and end the edit by itself.
    driver->RunFor(2.1);
    EXPECT_TRUE(LoaderManager::sources.isDoneEditing());
    // A new preview on the page still shown must make the loader wait again, although the previous
    // edit had ended.
    Preview(Gradient(12, 10));
    EXPECT_FALSE(LoaderManager::sources.isDoneEditing());
    editPage->SetActive(false);
    // Hiding clears the page's own done flag, so the source cannot rely on that flag alone: a
    // hidden page must count as finished, or the loader would wait for an edit that no one can
    // end.
    EXPECT_TRUE(LoaderManager::sources.isDoneEditing());
}

TEST_F(ImageEditionPageTest, TheMiddleRightHandleDraggedByTheMouseMovesOnlyTheRightEdgeAndStopsAtTheImageEdge)
{
    OpenEditor(Gradient(12, 10));
    driver->Step();
    auto* frame = edition->cropFrame.get();
    auto* handle = Engine::UI::RectTransform::Of(Find("Screen_Edit_Image/Edition/DisplayArea/ImageDisplay/CropFrame/MiddleRight"));
    // The press is aimed at the handle's centre as laid out, so it goes through the window's own
    // hit test and not straight to the handler.
    Engine::Vector2 at = handle->TransformPoint(handle->rect().center());
    Mouse(Platform::WindowEvent::Type::MouseMove, at);
    Mouse(Platform::WindowEvent::Type::MouseDown, at);
    driver->Step();
    EXPECT_EQ(frame->GetComponent<ImageEdition::CropFrame>()->selectedPoint(), int(ImageEdition::DotType::MiddleRight));
    // 60 window pixels are 120 layout units at this window's half scale.
    for (int step = 1; step <= 3; ++step) {
        // The mouse drifts 15 pixels upwards as well, to show that this handle ignores the
        // vertical part: the top edge must stay at 0.
        Mouse(Platform::WindowEvent::Type::MouseMove, { at.x - 20 * float(step), at.y + 5 * float(step) });
        driver->Step();
    }
    EXPECT_NEAR(frame->offsetMax().x, -120, 2);
    EXPECT_FLOAT_EQ(frame->offsetMax().y, 0);
    EXPECT_FLOAT_EQ(frame->offsetMin().x, 0);
    EXPECT_FLOAT_EQ(frame->offsetMin().y, 0);
    const float kept = frame->offsetMax().x;
    // 30 window pixels right of the start is 60 layout units outside the image. The move is
    // refused, so the edge stays where the last accepted step left it and does not jump to the
    // border.
    Mouse(Platform::WindowEvent::Type::MouseMove, { at.x + 30, at.y });
    driver->Step();
    EXPECT_FLOAT_EQ(frame->offsetMax().x, kept);
    Mouse(Platform::WindowEvent::Type::MouseUp, { at.x + 30, at.y });
    driver->Step();
    // -1 stands for no handle held, so later mouse moves no longer resize the frame.
    EXPECT_EQ(frame->GetComponent<ImageEdition::CropFrame>()->selectedPoint(), -1);
}

TEST_F(ImageEditionPageTest, BrushSizesAreOneTwoOrFourPercentOfThePageHeightRoundedUpAndSevenForAnyOtherIndex)
{
    OpenEditor(Gradient(12, 10));
    edition->OnMaskClick();
    auto& brush = *edition->maskingHandler();
    EXPECT_EQ(brush.brushSize, 39); // opened at size 1
    // The page is 1920 units high: 19.2, 38.4 and 76.8 round up to 20, 39 and 77, and any other
    // index takes 134.4, rounded up to 135.
    const std::pair<int, int> cases[] = { { 0, 20 }, { 1, 39 }, { 2, 77 }, { 3, 135 }, { -1, 135 } };
    for (const auto& [index, size] : cases) {
        brush.OnBrushSliderValueChanged(index);
        EXPECT_EQ(brush.brushSize, size) << index;
    }
    // The page's slider rounds half to even and keeps to 0..2.
    edition->OnBrushSizeSliderValueChanged(2.5f);
    EXPECT_EQ(brush.brushSize, 77);
    // Of the two halves this one shows the rounding: 0.5 goes to the even 0 and gives 20, where
    // rounding up would give index 1 and 39. 2.5 would end at 2 either way because of the upper
    // limit.
    edition->OnBrushSizeSliderValueChanged(0.5f);
    EXPECT_EQ(brush.brushSize, 20);
    EXPECT_FLOAT_EQ(edition->brushSlider->value(), 0);
}

TEST_F(ImageEditionPageTest, TheFrameDraggedByItsBodyFollowsTheFingerWithoutLeavingTheImage)
{
    OpenEditor(Gradient(12, 10));
    edition->EditCropFrame(0, -3, -3, 0); // 738 x 574 units of the 984 x 820 image
    auto* frame = edition->cropFrame.get();
    auto* body = frame->GetComponent<ImageEdition::CropFrame>();
    auto* image = frame->parentRect();
    Engine::UI::PointerEventData finger;
    // The finger is placed in the image's own coordinates, measured from its pivot, so that the
    // positions expected below can be read directly from the points given here.
    finger.position = image->TransformPoint({ 0, 0 });
    body->OnPointerDown(finger);
    finger.position = image->TransformPoint({ 50, -40 });
    // The frame is 246 units smaller than the image both ways, which leaves 123 on each side of
    // the centre. 50 and -40 are within that, so the frame follows the finger without being held
    // back.
    body->OnDrag(finger);
    EXPECT_NEAR(frame->anchoredPosition().x, 50, 0.01f);
    EXPECT_NEAR(frame->anchoredPosition().y, -40, 0.01f);
    // Far past the bottom-left corner: the frame stops on the image's edges, its size kept.
    finger.position = image->TransformPoint({ -2000, -2000 });
    body->OnDrag(finger);
    EXPECT_NEAR(frame->offsetMin().x, 0, 0.01f);
    EXPECT_NEAR(frame->offsetMin().y, 0, 0.01f);
    // Moving by the body must shift opposite edges together. Had just the far edges been held at
    // the border, the frame would have been squashed and the crop would be smaller than the one
    // chosen.
    EXPECT_NEAR(frame->rect().width, 738, 0.01f);
    EXPECT_NEAR(frame->rect().height, 574, 0.01f);
    body->OnPointerUp(finger);
    EXPECT_FALSE(body->isDragging);
    // The crop taken is the frame's window on the image: the bottom-left 9 x 7 pixels.
    edition->OnMaskClick();
    EXPECT_EQ(Shown().width(), 9);
    EXPECT_EQ(Shown().height(), 7);
    // (8, 6) is the last pixel of the 9 x 7 crop. Its colour still names column 8 and row 6 of the
    // original, so the crop starts at the bottom-left corner with no offset.
    EXPECT_EQ(Shown().GetPixel32(8, 6), Engine::Color32({ 80, 60, 100, 255 }));
}
