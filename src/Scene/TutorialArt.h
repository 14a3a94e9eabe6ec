#pragma once
// The tutorial overlay's pictures, drawn by the app itself with vector shapes: the guide in each of his poses, the
// frames of his appearing and wand effects, the flags of the translation demonstration and the example page shown
// on the capture page. Every call draws afresh; callers keep what they show.

#include "Engine/Render/Sprite.h"
#include "Engine/Render/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Scene {

// One picture per pose, in pose order: with wand, hand top, hand centre, hand bottom, wand up, both hands, click.
std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideSprites();

// Where each pose's showing hand points, in pose order, y up (his wand or open hands: zero, they show nothing).
std::vector<Engine::Vector2> GuideShowingDirections();

// The appearing effect, first frame first; the last frame is the guide fully shown, in the wand pose or as `guide`.
std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideAppearFrames();
std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideAppearFrames(const std::shared_ptr<Engine::Sprite>& guide);

// The wand pose moving, a short loop.
std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideWandFrames();

// The flags "UK", "FR", "ES", "BR", in that order.
std::vector<std::shared_ptr<Engine::Sprite>> BuildTutorialFlags();

// A photographed-looking printed page carrying `sentence`, the example the tutorial pretends to capture. Where
// `sentenceFoot` is given, it gets how far down the picture the sentence ends, as a share of its height.
std::shared_ptr<Engine::Sprite> BuildTutorialExamplePage(const std::string& sentence, float* sentenceFoot = nullptr);

}
