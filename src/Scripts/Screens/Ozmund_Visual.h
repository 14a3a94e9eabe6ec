#pragma once
// The guide's poses; each value is the index of its picture in TutorialManager::ozmundSprites.

namespace Corvane::Scripts::Screens {

enum class Ozmund_Visual { AnimatedWithWand, HandTop, HandCenter, HandBot, WandUp, BothHands, OzmundClick };

inline constexpr int kOzmundVisualCount = int(Ozmund_Visual::OzmundClick) + 1;

}
