#pragma once

// The stored forms of the UI's scroll controls ("OrvexEngine.UI.dll", namespace
// "OrvexEngine.UI"): a scrollbar (the selectable's fields first) and a scroll rect, field for
// field as the script serializer reads them, and the fuzz seeds made of them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredSerializedEvent.h"
#include "Tools/DataBuilder/StoredUIControls.h"

struct StoredUIScrollbar
{
    StoredUISelectableFields selectable;
    PPtr<Object> handleRect;
    int32_t direction = 0;
    float value = 0.0f;
    float size = 0.2f;
    int32_t numberOfSteps = 0;
    StoredSerializedEvent onValueChanged;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        selectable.Transfer(transfer);
        transfer.Transfer(handleRect, "m_HandleRect");
        transfer.Transfer(direction, "m_Direction");
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(size, "m_Size");
        transfer.Transfer(numberOfSteps, "m_NumberOfSteps");
        transfer.Transfer(onValueChanged, "m_OnValueChanged");
    }
};

struct StoredUIScrollRect
{
    PPtr<Object> content;
    bool horizontal = true;
    bool vertical = true;
    int32_t movementType = 1;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    PPtr<Object> viewport;
    PPtr<Object> horizontalScrollbar;
    PPtr<Object> verticalScrollbar;
    int32_t horizontalBarVisibility = 0;
    int32_t verticalBarVisibility = 0;
    float horizontalScrollbarSpacing = 0.0f;
    float verticalScrollbarSpacing = 0.0f;
    StoredSerializedEvent onValueChanged;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(content, "m_Content");
        transfer.Transfer(horizontal, "m_Horizontal");
        transfer.Align();
        transfer.Transfer(vertical, "m_Vertical");
        transfer.Align();
        transfer.Transfer(movementType, "m_MovementType");
        transfer.Transfer(elasticity, "m_Elasticity");
        transfer.Transfer(inertia, "m_Inertia");
        transfer.Align();
        transfer.Transfer(decelerationRate, "m_DecelerationRate");
        transfer.Transfer(scrollSensitivity, "m_ScrollSensitivity");
        transfer.Transfer(viewport, "m_Viewport");
        transfer.Transfer(horizontalScrollbar, "m_HorizontalScrollbar");
        transfer.Transfer(verticalScrollbar, "m_VerticalScrollbar");
        transfer.Transfer(horizontalBarVisibility, "m_HorizontalBarVisibility");
        transfer.Transfer(verticalBarVisibility, "m_VerticalBarVisibility");
        transfer.Transfer(horizontalScrollbarSpacing, "m_HorizontalScrollbarSpacing");
        transfer.Transfer(verticalScrollbarSpacing, "m_VerticalScrollbarSpacing");
        transfer.Transfer(onValueChanged, "m_OnValueChanged");
    }
};

// The stored UI components' fuzz seeds of the scroll controls, by corpus file name: the class
// byte (the fuzz target's numbering: 0x51 scrollbar, 0x52 scroll rect), the value's type tree in
// the newest file encoding, then its bytes, little-endian.
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIScrollControlsSeeds();
