#pragma once

// The UI's event-handler interfaces: an empty marker, and seventeen interfaces of one operation
// each that take the event data. Only components implementing the marker are collected for
// events. ORVEX_UI_EVENT_HANDLERS lists them in the order of ExecuteEvents' functions and of the
// stored event-trigger types: interface, operation, data type, EventTriggerType name, and
// the name of ExecuteEvents' property that holds its function.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::EventSystems
{
struct BaseEventData;
struct PointerEventData;
struct AxisEventData;

struct IEventSystemHandler : System::Object
{
    XELCOR_MANAGED_CLASS();
};

#define ORVEX_UI_EVENT_HANDLERS(X) \
    X(IPointerEnterHandler, OnPointerEnter, PointerEventData, PointerEnter, pointerEnterHandler) \
    X(IPointerExitHandler, OnPointerExit, PointerEventData, PointerExit, pointerExitHandler) \
    X(IPointerDownHandler, OnPointerDown, PointerEventData, PointerDown, pointerDownHandler) \
    X(IPointerUpHandler, OnPointerUp, PointerEventData, PointerUp, pointerUpHandler) \
    X(IPointerClickHandler, OnPointerClick, PointerEventData, PointerClick, pointerClickHandler) \
    X(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData, InitializePotentialDrag, initializePotentialDrag) \
    X(IBeginDragHandler, OnBeginDrag, PointerEventData, BeginDrag, beginDragHandler) \
    X(IDragHandler, OnDrag, PointerEventData, Drag, dragHandler) \
    X(IEndDragHandler, OnEndDrag, PointerEventData, EndDrag, endDragHandler) \
    X(IDropHandler, OnDrop, PointerEventData, Drop, dropHandler) \
    X(IScrollHandler, OnScroll, PointerEventData, Scroll, scrollHandler) \
    X(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData, UpdateSelected, updateSelectedHandler) \
    X(ISelectHandler, OnSelect, BaseEventData, Select, selectHandler) \
    X(IDeselectHandler, OnDeselect, BaseEventData, Deselect, deselectHandler) \
    X(IMoveHandler, OnMove, AxisEventData, Move, moveHandler) \
    X(ISubmitHandler, OnSubmit, BaseEventData, Submit, submitHandler) \
    X(ICancelHandler, OnCancel, BaseEventData, Cancel, cancelHandler)

// Each operation's C++ body runs only when a class fails to implement it, and raises.
#define ORVEX_UI_DECLARE_EVENT_HANDLER(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) \
    struct HandlerType : IEventSystemHandler                                      \
    {                                                                           \
        XELCOR_MANAGED_CLASS();                                                 \
        void HandlerOperation(HandlerData* eventData);                                        \
    };
ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_DECLARE_EVENT_HANDLER)
#undef ORVEX_UI_DECLARE_EVENT_HANDLER
}
