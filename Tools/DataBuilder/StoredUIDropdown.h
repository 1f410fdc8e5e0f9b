#pragma once

// The stored form of the UI's dropdown ("OrvexEngine.UI.dll", namespace "OrvexEngine.UI"): the
// selectable's fields, the template, caption and item references, the value, the options (text
// and image each) and the value-changed event, field for field as the script serializer reads
// them, and the fuzz seeds made of it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredSerializedEvent.h"
#include "Tools/DataBuilder/StoredUIControls.h"

class Object;

struct StoredUIOptionData
{
    static const char* GetTypeString() { return "OptionData"; }
    std::string text;
    PPtr<Object> image;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(text, "m_Text");
        transfer.Transfer(image, "m_Image");
    }
};

struct StoredUIOptionDataList
{
    static const char* GetTypeString() { return "OptionDataList"; }
    std::vector<StoredUIOptionData> options;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(options, "m_Options");
    }
};

struct StoredUIDropdown
{
    StoredUISelectableFields selectable;
    PPtr<Object> templateRect, captionText, captionImage, itemText, itemImage;
    int32_t value = 0;
    StoredUIOptionDataList options;
    StoredSerializedEvent onValueChanged;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        selectable.Transfer(transfer);
        transfer.Transfer(templateRect, "m_Template");
        transfer.Transfer(captionText, "m_CaptionText");
        transfer.Transfer(captionImage, "m_CaptionImage");
        transfer.Transfer(itemText, "m_ItemText");
        transfer.Transfer(itemImage, "m_ItemImage");
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(options, "m_Options");
        transfer.Transfer(onValueChanged, "m_OnValueChanged");
    }
};

// The seeds by corpus file name: the class byte (the fuzz target's numbering: 0x70 dropdown), the
// value's type tree in the newest file encoding, then its bytes, little-endian.
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIDropdownSeeds();
