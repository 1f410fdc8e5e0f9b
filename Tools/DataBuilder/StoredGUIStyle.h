/*
 * Transfers a GUI style as a fixed sequence of named fields, with one template serving whichever
 * transfer type it is given. A style goes through its name, its eight states and its four offsets,
 * then its font, text and size settings; each state transfers its own background and colour.
 * Object references are kept as plain int32_t IDs, and a short-lived wrapper gives the ID a typed
 * PPtr name during the transfer. The order of the calls is the stored order, so moving one changes
 * the layout.
 */
#pragma once

// The immediate-mode GUI's style as scripts' GUIStyle fields and skins store it, field for field
// as the engine reads it; references are instance IDs that the file builder maps.

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/RectOffset.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"

// An object reference held as an instance ID, stored under the type name of its class.
template <const char* TypeName>
struct StoredGUIReference
{
    // Bound to the caller's own field, not a copy, so a transfer that reads puts the ID straight
    // into the style. The wrapper must not outlive that field; both uses keep it local to one
    // Transfer call.
    int32_t& instanceID;

    static const char* GetTypeString() { return TypeName; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};
// Named arrays, because C++ does not accept a string literal as a template argument.
inline constexpr char kStoredGUITextureReferenceType[] = "PPtr<Texture2D>";
inline constexpr char kStoredGUIFontReferenceType[] = "PPtr<Font>";

struct StoredGUIStyleState
{
    int32_t background = 0;
    ColorRGBA textColor = ColorRGBA(0.9f, 0.9f, 0.9f, 1.0f);

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        StoredGUIReference<kStoredGUITextureReferenceType> backgroundReference{background};
        transfer.Transfer(backgroundReference, "m_Background");
        transfer.Transfer(textColor, "m_TextColor");
    }
};

// The GUI's native style as it is stored, field for field as the engine reads it.
struct StoredGUIStyle
{
    // Indexes states, and kStateNames in Transfer follows the same order. A state added here
    // without a name there would leave a null name at the end of that array.
    enum State
    {
        kNormal, kHover, kActive, kFocused, kOnNormal, kOnHover, kOnActive, kOnFocused, kStateCount
    };
    enum Offset
    {
        kBorder, kMargin, kPadding, kOverflow, kOffsetCount
    };
    static constexpr int32_t kImageLeft = 0;
    static constexpr int32_t kClip = 1;

    std::string name;
    StoredGUIStyleState states[kStateCount];
    RectOffset offsets[kOffsetCount];
    int32_t font = 0;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    int32_t alignment = 0;
    bool wordWrap = false;
    bool richText = true;
    int32_t clipping = 0;
    int32_t imagePosition = kImageLeft;
    Vector2f contentOffset = Vector2f(0, 0);
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    bool stretchWidth = true;
    bool stretchHeight = false;

    static const char* GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kStateNames[kStateCount] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                                             "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
        static const char* const kOffsetNames[kOffsetCount] = {"m_Border", "m_Margin", "m_Padding", "m_Overflow"};
        transfer.Transfer(name, "m_Name", kMetaFlagAlignBytes);
        for (int32_t i = 0; i < kStateCount; ++i)
            transfer.Transfer(states[i], kStateNames[i]);
        for (int32_t i = 0; i < kOffsetCount; ++i)
            transfer.Transfer(offsets[i], kOffsetNames[i]);
        StoredGUIReference<kStoredGUIFontReferenceType> fontReference{font};
        transfer.Transfer(fontReference, "m_Font");
        transfer.Transfer(fontSize, "m_FontSize");
        transfer.Transfer(fontStyle, "m_FontStyle");
        transfer.Transfer(alignment, "m_Alignment");
        transfer.Transfer(wordWrap, "m_WordWrap");
        // The alignment flag sits on the second of two one-byte bools, so padding follows the
        // pair: two bytes of data, two of padding. Flagging m_WordWrap too would pad between them
        // and shift the later fields.
        transfer.Transfer(richText, "m_RichText", kMetaFlagAlignBytes);
        transfer.Transfer(clipping, "m_TextClipping");
        transfer.Transfer(imagePosition, "m_ImagePosition");
        transfer.Transfer(contentOffset, "m_ContentOffset", kContentOffsetMetaFlag);
        transfer.Transfer(fixedWidth, "m_FixedWidth");
        transfer.Transfer(fixedHeight, "m_FixedHeight");
        transfer.Transfer(stretchWidth, "m_StretchWidth");
        transfer.Transfer(stretchHeight, "m_StretchHeight", kMetaFlagAlignBytes);
    }

    // Transfer can use this above its declaration because member function bodies see the whole
    // class.
    static constexpr uint32_t kContentOffsetMetaFlag = 0x200000;
};

