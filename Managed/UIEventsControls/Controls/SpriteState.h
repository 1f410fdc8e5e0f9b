#pragma once

// The sprites a sprite-swapping control shows in its highlighted, pressed and disabled states;
// the normal state shows the image's own sprite.

#include "Platform/Xelcor/TypeTraits.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace OrvexEngine::UI
{
struct SpriteState
{
    Sprite* m_HighlightedSprite;
    Sprite* m_PressedSprite;
    Sprite* m_DisabledSprite;

    XELCOR_MANAGED_CLASS();

    Sprite* get_highlightedSprite() { return m_HighlightedSprite; }
    void set_highlightedSprite(Sprite* value) { m_HighlightedSprite = value; }
    Sprite* get_pressedSprite() { return m_PressedSprite; }
    void set_pressedSprite(Sprite* value) { m_PressedSprite = value; }
    Sprite* get_disabledSprite() { return m_DisabledSprite; }
    void set_disabledSprite(Sprite* value) { m_DisabledSprite = value; }

    // Under engine-object equality, so a destroyed sprite equals null.
    bool Equals(SpriteState other) const;
    friend bool operator==(const SpriteState& a, const SpriteState& b) { return a.Equals(b); }
};
}
