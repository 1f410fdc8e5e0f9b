/*
 * Lays out a selectable and the controls built on it as plain structs whose Transfer methods hand
 * each stored field, with its name, to a transfer object. The order of those calls is the order of
 * the data, so moving one changes the layout. A button or toggle calls Transfer on its selectable
 * directly, which puts those fields at the control's own level, while the structs inside the
 * selectable are passed as named values of their own. The formerNames flags change names only, not
 * order or types.
 */
#pragma once

// The stored forms of the UI's controls ("OrvexEngine.UI.dll", namespace "OrvexEngine.UI"): the
// selectable's fields every control stores first, a button, a toggle and a toggle group, field
// for field as the script serializer reads them (former names on request), and the fuzz seeds
// made of them.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredSerializedEvent.h"

class Object;

struct StoredUINavigation
{
    static const char* GetTypeString() { return "Navigation"; }
    int32_t mode = 3;
    PPtr<Object> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    // Picks the names in Transfer and is not itself stored. Inside a selectable it is overwritten
    // at each Transfer, so set the selectable's flag instead.
    bool formerNames = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(mode, formerNames ? "mode" : "m_Mode");
        transfer.Transfer(selectOnUp, formerNames ? "selectOnUp" : "m_SelectOnUp");
        transfer.Transfer(selectOnDown, formerNames ? "selectOnDown" : "m_SelectOnDown");
        transfer.Transfer(selectOnLeft, formerNames ? "selectOnLeft" : "m_SelectOnLeft");
        transfer.Transfer(selectOnRight, formerNames ? "selectOnRight" : "m_SelectOnRight");
    }
};

struct StoredUIColorBlock
{
    static const char* GetTypeString() { return "ColorBlock"; }
    ColorRGBA normal{1.0f, 1.0f, 1.0f, 1.0f};
    // The greys are 8-bit levels divided by 255: 245 / 255 = 0.9607843 here, then 200 / 255 =
    // 0.7843137 and, for the disabled alpha, 128 / 255 = 0.5019608.
    ColorRGBA highlighted{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    ColorRGBA pressed{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    ColorRGBA disabled{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    bool formerNames = false;  // the highlighted colour under its older "m_SelectedColor"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(normal, formerNames ? "normalColor" : "m_NormalColor");
        // The former names follow no single pattern: normalColor just loses its prefix, while this
        // one uses another word, so each pair has to be spelled out.
        transfer.Transfer(highlighted, formerNames ? "m_SelectedColor" : "m_HighlightedColor");
        transfer.Transfer(pressed, formerNames ? "pressedColor" : "m_PressedColor");
        transfer.Transfer(disabled, formerNames ? "disabledColor" : "m_DisabledColor");
        // The multiplier has one name in both modes.
        transfer.Transfer(colorMultiplier, "m_ColorMultiplier");
        transfer.Transfer(fadeDuration, formerNames ? "fadeDuration" : "m_FadeDuration");
    }
};

struct StoredUISpriteState
{
    static const char* GetTypeString() { return "SpriteState"; }
    PPtr<Object> highlighted, pressed, disabled;
    bool formerNames = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(highlighted, formerNames ? "m_SelectedSprite" : "m_HighlightedSprite");
        transfer.Transfer(pressed, formerNames ? "pressedSprite" : "m_PressedSprite");
        transfer.Transfer(disabled, formerNames ? "disabledSprite" : "m_DisabledSprite");
    }
};

struct StoredUIAnimationTriggers
{
    static const char* GetTypeString() { return "AnimationTriggers"; }
    std::string normal = "Normal", highlighted = "Highlighted", pressed = "Pressed", disabled = "Disabled";
    bool formerNames = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(normal, formerNames ? "normalTrigger" : "m_NormalTrigger");
        transfer.Transfer(highlighted, formerNames ? "m_SelectedTrigger" : "m_HighlightedTrigger");
        transfer.Transfer(pressed, formerNames ? "pressedTrigger" : "m_PressedTrigger");
        transfer.Transfer(disabled, formerNames ? "disabledTrigger" : "m_DisabledTrigger");
    }
};

// There is no GetTypeString here because controls call this Transfer directly rather than passing
// the struct as a named field, so it adds no level of its own to the data.
struct StoredUISelectableFields
{
    StoredUINavigation navigation;
    int32_t transition = 1;
    StoredUIColorBlock colors;
    StoredUISpriteState spriteState;
    StoredUIAnimationTriggers animationTriggers;
    bool interactable = true;
    PPtr<Object> targetGraphic;
    bool formerNames = false;  // every field under its older name

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Has to run before the nested structs are transferred, as each one picks its names from
        // its own flag. All four end up equal to this struct's flag, so a value set directly on
        // colors.formerNames, for example, is lost.
        navigation.formerNames = colors.formerNames = spriteState.formerNames = animationTriggers.formerNames = formerNames;
        transfer.Transfer(navigation, formerNames ? "navigation" : "m_Navigation");
        transfer.Transfer(transition, formerNames ? "transition" : "m_Transition");
        transfer.Transfer(colors, formerNames ? "colors" : "m_Colors");
        transfer.Transfer(spriteState, formerNames ? "spriteState" : "m_SpriteState");
        transfer.Transfer(animationTriggers, formerNames ? "animationTriggers" : "m_AnimationTriggers");
        transfer.Transfer(interactable, "m_Interactable");
        // The align is part of the layout: without it the reference below would follow the
        // one-byte bool directly.
        transfer.Align();
        transfer.Transfer(targetGraphic, formerNames ? "highlightGraphic" : "m_TargetGraphic");
    }
};

struct StoredUIButton
{
    StoredUISelectableFields selectable;
    StoredSerializedEvent onClick;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        selectable.Transfer(transfer);
        // The button has no flag of its own and follows the selectable's, so the event and the
        // inherited fields switch names together.
        transfer.Transfer(onClick, selectable.formerNames ? "onClick" : "m_OnClick");
    }
};

struct StoredUIToggle
{
    StoredUISelectableFields selectable;
    int32_t checkTransition = 1;
    PPtr<Object> checkGraphic;
    PPtr<Object> group;
    StoredSerializedEvent onValueChanged;
    bool isOn = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        selectable.Transfer(transfer);
        transfer.Transfer(checkTransition, "checkTransition");
        transfer.Transfer(checkGraphic, "checkGraphic");
        transfer.Transfer(group, "m_Group");
        transfer.Transfer(onValueChanged, "onValueChanged");
        // The only one of the toggle's own fields that changes name; the four above are stored
        // alike in both modes.
        transfer.Transfer(isOn, selectable.formerNames ? "m_IsActive" : "m_IsOn");
        transfer.Align();
    }
};

// Holds no selectable fields, so unlike the button and toggle it has no former names to choose.
struct StoredUIToggleGroup
{
    bool allowAllOff = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(allowAllOff, "m_AllowAllOff");
        transfer.Align();
    }
};

// The stored UI components' fuzz seeds of the controls, by corpus file name: the class byte (the
// fuzz target's numbering: 0x40 selectable, 0x41 button, 0x42 toggle, 0x43 toggle group), the
// value's type tree in the newest file encoding, then its bytes, little-endian.
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIControlsSeeds();
