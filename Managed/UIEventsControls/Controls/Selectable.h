#pragma once

// The base of every interactive UI control. It follows the pointer, the press and the selection,
// folds them into one of four looks (normal, highlighted, pressed, disabled), shows the look by a
// colour tint, a sprite swap or a trigger of its game object's animator, and hands the selection on
// when moved from: to an explicit neighbour or to the best enabled control in the move's direction.

#include <cstdint>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Managed/UIEventsControls/Controls/AnimationTriggers.h"
#include "Managed/UIEventsControls/Controls/ColorBlock.h"
#include "Managed/UIEventsControls/Controls/Navigation.h"
#include "Managed/UIEventsControls/Controls/SpriteState.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Animator;
struct CanvasGroup;
struct RectTransform;
struct Sprite;
}

namespace OrvexEngine::EventSystems
{
struct AxisEventData;
struct BaseEventData;
struct PointerEventData;
}

namespace OrvexEngine::UI
{
struct Graphic;
struct Image;

struct Selectable : EventSystems::UIBehaviour
{
    enum class Transition : int32_t
    {
        None = 0,
        ColorTint = 1,
        SpriteSwap = 2,
        Animation = 3,
    };
    enum class SelectionState : int32_t
    {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Disabled = 3,
    };
    using SelectableList = System::Collections::Generic::List<Selectable*>;
    using CanvasGroupList = System::Collections::Generic::List<CanvasGroup*>;

    Navigation m_Navigation;
    Transition m_Transition;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    AnimationTriggers* m_AnimationTriggers;
    bool m_Interactable;
    Graphic* m_TargetGraphic;
    bool m_CanvasGroupsAllow;
    SelectionState m_SelectionState;
    CanvasGroupList* m_CanvasGroupBuffer;
    bool m_PointerInside;
    bool m_PointerDown;
    bool m_IsSelected;

    // Every enabled selectable, in the order they were enabled.
    static SelectableList* s_List;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    static SelectableList* get_enabledSelectables();

    Navigation get_navigation() { return m_Navigation; }
    void set_navigation(Navigation value);
    Transition get_transition() { return m_Transition; }
    void set_transition(Transition value);
    ColorBlock get_colors() { return m_Colors; }
    void set_colors(ColorBlock value);
    SpriteState get_spriteState() { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    AnimationTriggers* get_animationTriggers() { return m_AnimationTriggers; }
    void set_animationTriggers(AnimationTriggers* value);
    Graphic* get_targetGraphic() { return m_TargetGraphic; }
    void set_targetGraphic(Graphic* value);
    bool get_interactable() { return m_Interactable; }
    void set_interactable(bool value);
    Image* get_image();
    void set_image(Image* value);
    // The first animator of the game object, looked up on every access.
    Animator* get_animator();
    SelectionState get_selectionState() { return m_SelectionState; }
    bool get_pointerInside() { return m_PointerInside; }
    void set_pointerInside(bool value) { m_PointerInside = value; }
    bool get_pointerDown() { return m_PointerDown; }
    void set_pointerDown(bool value) { m_PointerDown = value; }
    bool get_isSelected() { return m_IsSelected; }
    void set_isSelected(bool value) { m_IsSelected = value; }

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnCanvasGroupChanged();
    void OnDidApplyAnimationProperties() { ApplySelectionState(false); }

    // The virtual slots, in order.
    bool IsInteractable() { return m_CanvasGroupsAllow && m_Interactable; }
    void ClearStateInstantly();
    void TransitionToState(SelectionState state, bool instant);
    Selectable* FindLeftNeighbour();
    Selectable* FindRightNeighbour();
    Selectable* FindUpNeighbour();
    Selectable* FindDownNeighbour();
    void OnMove(EventSystems::AxisEventData* eventData);
    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnPointerUp(EventSystems::PointerEventData* eventData);
    void OnPointerEnter(EventSystems::PointerEventData* eventData);
    void OnPointerExit(EventSystems::PointerEventData* eventData);
    void OnSelect(EventSystems::BaseEventData* eventData);
    void OnDeselect(EventSystems::BaseEventData* eventData);
    void Select();

    // The best enabled, interactable, navigable control in the world direction: the largest
    // cosine over distance from this control's edge, the earlier enabled of equal scores.
    Selectable* FindNeighbourInDirection(Vector3 direction);
    bool IsPressed();
    bool IsPressedObsolete(EventSystems::BaseEventData*) { return IsPressed(); }
    bool IsHighlighted(EventSystems::BaseEventData* eventData);
    void ApplySelectionState(bool instant);
    // The point on the rect's edge in the direction, in the rect's own space.
    static Vector3 EdgePointInDirection(RectTransform* rect, Vector2 direction);

    // The virtual calls the base and its controls make.
    static bool IsInteractableVirtual(Selectable* self);
    static void TransitionToStateVirtual(Selectable* self, SelectionState state, bool instant);

private:
    void RefreshState(EventSystems::BaseEventData* eventData);
    void ComputeSelectionState(EventSystems::BaseEventData* eventData);
    void TintTo(Color target, bool instant);
    void SwapSprite(Sprite* sprite);
    // Resets the four state triggers, then sets the given one; nothing without a usable animator
    // or a trigger name.
    void FireTrigger(System::String* trigger);
    System::String* TriggerOf(SelectionState state);
    void MoveSelectionTo(EventSystems::AxisEventData* eventData, Selectable* selectable);
    Selectable* FindAlong(Selectable* explicitNeighbour, Navigation::Mode axisBit, Vector3 localDirection);
    bool GroupsAllowAt(Transform* level, bool& stopWalk);
    bool IsPointerPressedHere(EventSystems::BaseEventData* eventData);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Selectable::Transition);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Selectable::SelectionState);
