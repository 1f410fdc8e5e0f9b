#pragma once

// The menu's hint screen: Refresh gives each of its images its sprite and shows its bubble's line.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace OrvexEngine::UI
{
struct Image;
}

namespace Game
{
struct HintBubble;

struct HintScreenController : OrvexEngine::MonoBehaviour
{
    // Image i shows sprite i; images beyond the sprites keep theirs.
    System::Collections::Generic::List<OrvexEngine::UI::Image*>* images;
    System::Collections::Generic::List<OrvexEngine::Sprite*>* sprites;
    HintBubble* bubble;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Refresh();
};
}
