#pragma once

// Builds each standard control as a ready-to-use hierarchy: its game objects, their rect
// transforms, the components with their settings and the sprites of a resources record. Every
// operation returns the new root, which has no parent; the caller places it under a canvas.
// Children are attached without keeping their world position and take the layer of the object
// they are attached to, down their whole subtree. Only public operations of the controls and the
// engine are used, and nothing is kept between calls.

#include <cstdint>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct GameObject;
struct RectTransform;
struct Sprite;
}

namespace OrvexEngine::UI
{
struct Selectable;
struct Text;

struct DefaultControls : System::Object
{
    // The sprites the controls are drawn with; any may be null.
    struct Resources
    {
        Sprite* standard;
        Sprite* background;
        Sprite* inputField;
        Sprite* knob;
        Sprite* checkmark;
        Sprite* dropdown;
        Sprite* mask;

        XELCOR_MANAGED_CLASS();
    };

    static Vector2 s_ThickElementSize;
    static Vector2 s_ThinElementSize;
    static Vector2 s_ImageElementSize;
    static Color s_DefaultSelectableColor;
    static Color s_PanelColor;
    static Color s_TextColor;

    XELCOR_MANAGED_CLASS();

    static void StaticConstructor();

    static GameObject* CreatePanel(Resources resources);
    static GameObject* CreateButton(Resources resources);
    static GameObject* CreateText(Resources resources);
    static GameObject* CreateImage(Resources resources);
    static GameObject* CreateRawImage(Resources resources);
    static GameObject* CreateSlider(Resources resources);
    static GameObject* CreateScrollbar(Resources resources);
    static GameObject* CreateToggle(Resources resources);
    static GameObject* CreateInputField(Resources resources);
    static GameObject* CreateDropdown(Resources resources);
    static GameObject* CreateScrollView(Resources resources);

    // The building steps every operation uses.
    static GameObject* CreateUIElementRoot(System::String* name, Vector2 size);
    static GameObject* CreateUIObject(System::String* name, GameObject* parent);
    static void SetDefaultTextValues(Text* text);
    static void SetDefaultColorTransitionValues(Selectable* selectable);
    // Nothing when the parent is null (or destroyed): the child stays a root.
    static void SetParentAndAlign(GameObject* child, GameObject* parent);
    static void SetLayerRecursively(GameObject* gameObject, int32_t layer);
};
}
