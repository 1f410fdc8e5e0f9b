#pragma once

// Gives its renderer a sprite at start-up: a fixed entry of its list, or a random one. An empty
// list with no fixed entry is a scene fault, logged, and the sprite is left as it is.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
struct SpriteRenderer;
}

namespace Game
{
struct RandomSprite : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::Sprite*>* sprites;
    OrvexEngine::SpriteRenderer* spriteRenderer;
    bool useFixedIndex;
    int32_t fixedIndex;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
};
}
