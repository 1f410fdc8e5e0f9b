#pragma once

// The stored form of the UI's input field ("OrvexEngine.UI.dll", namespace "OrvexEngine.UI"):
// the selectable's fields, then the field's own, field for field as the script serializer reads
// them (former names on request), and the fuzz seeds made of it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredSerializedEvent.h"
#include "Tools/DataBuilder/StoredUIControls.h"

class Object;

struct StoredUIInputField
{
    StoredUISelectableFields selectable;
    PPtr<Object> textComponent;
    PPtr<Object> placeholder;
    int32_t contentType = 0;
    int32_t inputType = 0;
    uint16_t asteriskChar = '*';
    int32_t keyboardType = 0;
    int32_t lineType = 0;
    bool hideMobileInput = false;
    int32_t characterValidation = 0;
    int32_t characterLimit = 0;
    StoredSerializedEvent onEndEdit;
    StoredSerializedEvent onValueChanged;
    ColorRGBA caretColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    bool customCaretColor = false;
    ColorRGBA selectionColor{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
    std::string text;
    float caretBlinkRate = 0.85f;
    int32_t caretWidth = 1;
    bool readOnly = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        const bool former = selectable.formerNames;
        selectable.Transfer(transfer);
        transfer.Transfer(textComponent, former ? "text" : "m_TextComponent");
        transfer.Transfer(placeholder, "m_Placeholder");
        transfer.Transfer(contentType, "m_ContentType");
        transfer.Transfer(inputType, former ? "inputType" : "m_InputType");
        transfer.Transfer(asteriskChar, former ? "asteriskChar" : "m_AsteriskChar");
        transfer.Align();
        transfer.Transfer(keyboardType, former ? "keyboardType" : "m_KeyboardType");
        transfer.Transfer(lineType, "m_LineType");
        transfer.Transfer(hideMobileInput, former ? "hideMobileInput" : "m_HideMobileInput");
        transfer.Align();
        transfer.Transfer(characterValidation, former ? "validation" : "m_CharacterValidation");
        transfer.Transfer(characterLimit, former ? "characterLimit" : "m_CharacterLimit");
        transfer.Transfer(onEndEdit, former ? "m_OnSubmit" : "m_OnEndEdit");
        transfer.Transfer(onValueChanged, former ? "onValueChange" : "m_OnValueChanged");
        transfer.Transfer(caretColor, "m_CaretColor");
        transfer.Transfer(customCaretColor, "m_CustomCaretColor");
        transfer.Align();
        transfer.Transfer(selectionColor, former ? "selectionColor" : "m_SelectionColor");
        transfer.Transfer(text, former ? "mValue" : "m_Text");
        transfer.Transfer(caretBlinkRate, "m_CaretBlinkRate");
        transfer.Transfer(caretWidth, "m_CaretWidth");
        transfer.Transfer(readOnly, "m_ReadOnly");
        transfer.Align();
    }
};

// The stored input field's fuzz seeds, by corpus file name: the class byte 0x53 (the stored UI
// components' target numbers the input field after the scroll rect), the value's type tree in
// the newest file encoding, then its bytes, little-endian.
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIInputFieldSeeds();
