#pragma once

// A random profile card: one random picture (the same entry of a UI picture list and of a
// sprite list) and random text lines on four hint bubbles, the first and third from the same
// text of `textsA`, the second from `textsB`, the fourth from `textsC`.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
struct SpriteRenderer;
struct TextAsset;
}

namespace OrvexEngine::UI
{
struct Image;
}

namespace Game
{
struct HintBubble;

struct RandomProfile : OrvexEngine::MonoBehaviour
{
    using SpriteList = System::Collections::Generic::List<OrvexEngine::Sprite*>;
    using TextList = System::Collections::Generic::List<OrvexEngine::TextAsset*>;

    SpriteList* pictures;
    SpriteList* sprites;
    TextList* textsA;
    TextList* textsB;
    TextList* textsC;
    HintBubble* labelA;
    HintBubble* labelB;
    HintBubble* labelC;
    HintBubble* labelD;
    OrvexEngine::UI::Image* picture;
    OrvexEngine::SpriteRenderer* spriteRenderer;
    int32_t choiceA;
    int32_t choiceB;
    int32_t choiceC;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
