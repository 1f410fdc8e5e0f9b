#pragma once

// Keeps one pointer record per pointer (a touch by its finger id, the mouse buttons as -1, -2
// and -3) and turns pointer positions into hover and drag events.

#include <cstdint>

#include "Managed/EngineAPI/Touch.h"
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/InputModules/MouseState.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"

namespace OrvexEngine::EventSystems
{
struct PointerInputModule : BaseInputModule
{
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;

    using PointerDictionary = System::Collections::Generic::Dictionary<int32_t, PointerEventData*>;

    PointerDictionary* m_PointerData;
    MouseState* m_MouseState;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // True when the record was created by this call.
    bool GetPointerData(int32_t id, PointerEventData** data, bool create);
    void RemovePointerData(PointerEventData* data);
    PointerEventData* GetLastPointerEventData(int32_t id);
    PointerEventData* GetTouchPointerEventData(Touch input, bool* pressed, bool* released);
    MouseState* GetMousePointerEventData() { return GetMousePointerEventData(0); }
    MouseState* GetMousePointerEventData(int32_t id);
    static void CopyFromTo(PointerEventData* from, PointerEventData* to);
    static FramePressState StateForMouseButton(int32_t buttonId);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    void ProcessMove(PointerEventData* pointerEvent);
    void ProcessDrag(PointerEventData* pointerEvent);
    bool IsPointerOverGameObject(int32_t pointerId);
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent);
    System::String* ToString();

    static MouseState* GetMousePointerEventDataOf(PointerInputModule* self, int32_t id);
    static void ProcessMoveOf(PointerInputModule* self, PointerEventData* pointerEvent);
    static void ProcessDragOf(PointerInputModule* self, PointerEventData* pointerEvent);

protected:
    // The press and release sequence of a touch or a mouse button, shared by the concrete modules.
    void ProcessPress(PointerEventData* pointerEvent, bool pressed, bool released, bool isTouch);
    void RaycastInto(PointerEventData* pointerEvent);
    // Every touch of the frame but indirect ones (type 1): press and release, then hover and drag
    // while held; an ended touch's record is removed. False when there were no touches.
    bool ProcessTouchPointers();
};
}
