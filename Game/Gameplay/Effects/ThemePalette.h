#pragma once

// Colours the level's scenery with one of two palettes at start-up: the theme colours in the
// dusk theme (level theme 3), the normal ones otherwise. Each palette has a colour for each of
// three lists of sprites and for two single sprites.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct ThemePalette : OrvexEngine::MonoBehaviour
{
    using Color = OrvexEngine::Color;
    using SpriteList = System::Collections::Generic::List<OrvexEngine::SpriteRenderer*>;

    static constexpr int32_t kDuskTheme = 3;

    Color themeColorA;
    Color themeColorB;
    Color themeColorC;
    Color themeColorD;
    Color themeColorE;
    Color normalColorA;
    Color normalColorB;
    Color normalColorC;
    Color normalColorD;
    Color normalColorE;
    OrvexEngine::SpriteRenderer* singleA;
    OrvexEngine::SpriteRenderer* singleB;
    SpriteList* listA;
    SpriteList* listB;
    SpriteList* listC;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
};
}
