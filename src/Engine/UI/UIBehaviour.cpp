/*
 * Finds the rectangle through the owning object on each call.
 */
#include "Engine/UI/UIBehaviour.h"

#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

RectTransform* UIBehaviour::rectTransform() const { return RectTransform::Of(gameObject()); }

}
