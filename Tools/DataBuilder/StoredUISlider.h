#pragma once

// The stored form of the UI's slider ("OrvexEngine.UI.dll", namespace "OrvexEngine.UI"): the
// selectable's fields, then the slider's, field for field as the script serializer reads them,
// and the fuzz seeds made of it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Tools/DataBuilder/StoredUIControls.h"

struct StoredUISlider
{
    StoredUISelectableFields selectable;
    PPtr<Object> fillRect;
    PPtr<Object> handleRect;
    int32_t direction = 0;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    StoredSerializedEvent onValueChanged;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        selectable.Transfer(transfer);
        transfer.Transfer(fillRect, "m_FillRect");
        transfer.Transfer(handleRect, "m_HandleRect");
        transfer.Transfer(direction, "m_Direction");
        transfer.Transfer(minValue, "m_MinValue");
        transfer.Transfer(maxValue, "m_MaxValue");
        transfer.Transfer(wholeNumbers, "m_WholeNumbers");
        transfer.Align();
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(onValueChanged, "m_OnValueChanged");
    }
};

// The slider's fuzz seeds, by corpus file name, in the form of the other controls' seeds (class
// byte 0x50 in the stored UI components' fuzz target's numbering).
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUISliderSeeds();
