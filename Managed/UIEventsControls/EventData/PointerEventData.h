/*
 * Keeps the data that input modules and event handlers share about a pointer between calls. Most
 * accessors just read or write a field; the press setter also updates the last press, and the
 * movement, scrolling and camera queries compute their answer from stored state. BaseInputModule
 * maintains the entered object and the hovered list together, so the two should not be changed
 * separately.
 */
#pragma once

// The state of one pointer (a touch, or one mouse button): where it is and moved, what it hovers,
// what its press, drag and clicks belong to, and the hits under it now and at the press.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventData/RaycastResult.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Camera;
}

namespace OrvexEngine::EventSystems
{
// The numbers are registered again in PointerEventData.cpp and have to stay equal there.
enum class InputButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

struct PointerEventData : BaseEventData
{
    using GameObjectList = System::Collections::Generic::List<GameObject*>;

    // Write this through set_pointerPress; a direct write would leave m_LastPress out of step.
    GameObject* m_PointerPress;
    // Objects that were sent an enter and not yet an exit: the entered object and its ancestors.
    // Objects entered later are appended, so the order is not strictly from child to root.
    GameObjectList* hovered;
    // The innermost entered object; its ancestors appear in the hovered list but not here.
    GameObject* m_PointerEnter;
    // The value m_PointerPress had before its latest change, which may be null.
    GameObject* m_LastPress;
    GameObject* m_RawPointerPress;
    GameObject* m_PointerDrag;
    // Held by value, so the event has its own copy of the hit and later changes to the raycast
    // list do not reach it.
    RaycastResult m_PointerCurrentRaycast;
    RaycastResult m_PointerPressRaycast;
    bool m_EligibleForClick;
    int32_t m_PointerId;
    Vector2 m_Position;
    Vector2 m_Delta;
    Vector2 m_PressPosition;
    Vector3 m_WorldPosition;  // deprecated: nothing writes it
    Vector3 m_WorldNormal;    // deprecated: nothing writes it
    float m_ClickTime;
    int32_t m_ClickCount;
    Vector2 m_ScrollDelta;
    bool m_UseDragThreshold;
    bool m_Dragging;
    InputButton m_Button;

    XELCOR_MANAGED_CLASS();

    static PointerEventData* New(EventSystem* eventSystem);
    void _ctor(EventSystem* eventSystem);

    GameObject* get_pointerPress() { return m_PointerPress; }
    // Keeps the previous press for multi-click detection; an equal value changes nothing.
    void set_pointerPress(GameObject* value);
    GameObject* get_pointerEnter() { return m_PointerEnter; }
    void set_pointerEnter(GameObject* value) { m_PointerEnter = value; }
    GameObject* get_lastPress() { return m_LastPress; }
    GameObject* get_rawPointerPress() { return m_RawPointerPress; }
    void set_rawPointerPress(GameObject* value) { m_RawPointerPress = value; }
    GameObject* get_pointerDrag() { return m_PointerDrag; }
    void set_pointerDrag(GameObject* value) { m_PointerDrag = value; }
    // Returns a copy. To change one part of the stored hit, change the copy and pass it back
    // through the setter.
    RaycastResult get_pointerCurrentRaycast() { return m_PointerCurrentRaycast; }
    void set_pointerCurrentRaycast(RaycastResult value) { m_PointerCurrentRaycast = value; }
    RaycastResult get_pointerPressRaycast() { return m_PointerPressRaycast; }
    void set_pointerPressRaycast(RaycastResult value) { m_PointerPressRaycast = value; }
    bool get_eligibleForClick() { return m_EligibleForClick; }
    void set_eligibleForClick(bool value) { m_EligibleForClick = value; }
    int32_t get_pointerId() { return m_PointerId; }
    void set_pointerId(int32_t value) { m_PointerId = value; }
    Vector2 get_position() { return m_Position; }
    void set_position(Vector2 value) { m_Position = value; }
    Vector2 get_delta() { return m_Delta; }
    void set_delta(Vector2 value) { m_Delta = value; }
    Vector2 get_pressPosition() { return m_PressPosition; }
    void set_pressPosition(Vector2 value) { m_PressPosition = value; }
    Vector3 get_worldPosition() { return m_WorldPosition; }
    void set_worldPosition(Vector3 value) { m_WorldPosition = value; }
    Vector3 get_worldNormal() { return m_WorldNormal; }
    void set_worldNormal(Vector3 value) { m_WorldNormal = value; }
    float get_clickTime() { return m_ClickTime; }
    void set_clickTime(float value) { m_ClickTime = value; }
    int32_t get_clickCount() { return m_ClickCount; }
    void set_clickCount(int32_t value) { m_ClickCount = value; }
    Vector2 get_scrollDelta() { return m_ScrollDelta; }
    void set_scrollDelta(Vector2 value) { m_ScrollDelta = value; }
    bool get_useDragThreshold() { return m_UseDragThreshold; }
    void set_useDragThreshold(bool value) { m_UseDragThreshold = value; }
    bool get_dragging() { return m_Dragging; }
    void set_dragging(bool value) { m_Dragging = value; }
    InputButton get_button() { return m_Button; }
    void set_button(InputButton value) { m_Button = value; }

    // Compares the squared length, which needs no square root and ignores the sign of the
    // movement: a delta of (-0.5, 0) gives 0.25 and counts as moving. No drag threshold is
    // involved.
    bool IsPointerMoving() { return m_Delta.get_sqrMagnitude() > 0.0f; }
    // Sideways scrolling counts as well, since both axes go into the squared length.
    bool IsScrolling() { return m_ScrollDelta.get_sqrMagnitude() > 0.0f; }
    Camera* get_enterEventCamera();
    Camera* get_pressEventCamera();
    System::String* ToString();
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::EventSystems::InputButton);
