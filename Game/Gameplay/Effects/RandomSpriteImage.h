#pragma once

// Shows one of its sprites, drawn at random, in the UI image of its object when it starts.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace Game
{
struct RandomSpriteImage : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::Sprite*>* sprites;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
};
}
