#pragma once
// One state of the edition's undo history: a full pixel copy of the image shown when it was saved. The copy is
// never shown itself (applying a state shows a fresh copy of it), so dropping a memento never takes an image away
// from anyone.
//
//   ImageMemento state(*display->texture());
//   caretaker.SaveState(std::move(state));

#include "Engine/Render/Texture2D.h"

#include <memory>

namespace Corvane::Scripts::Tools::ImageEdition {

class ImageMemento {
public:
    explicit ImageMemento(const Engine::Texture2D& image)
        : m_imageState(std::make_shared<Engine::Texture2D>(image))
    {
    }

    const std::shared_ptr<const Engine::Texture2D>& imageState() const { return m_imageState; }

private:
    std::shared_ptr<const Engine::Texture2D> m_imageState;
};

}
