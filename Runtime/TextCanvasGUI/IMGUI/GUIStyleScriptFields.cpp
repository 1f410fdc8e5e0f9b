/*
 * Gives the script-data serialization a table of plain functions for creating, destroying, copying
 * and transferring a GUIStyle it handles only as void*. The three reading entries run the style's
 * Transfer and then bring its enum-like fields into range, while the writing, type tree and remap
 * entries run Transfer alone. The table is a constant that lives as long as the program, so
 * installing it passes just its address.
 */
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleScriptFields.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/Serialization/GUIStyleScriptFieldHooks.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"

namespace
{
// The name's length, 8 states of 28 bytes, 4 offsets of 16, the font reference, three ints, two
// truth values with their padding, two ints, the content offset, two sizes, two truth values with
// their padding.
constexpr uint32_t kMinimumStoredGUIStyleSize = 4 + 8 * 28 + 4 * 16 + 12 + 12 + 4 + 8 + 8 + 8 + 4;

GUIStyle& StyleOf(void* style) { return *static_cast<GUIStyle*>(style); }

// Creation and destruction must name the same memory label, kMemManager.
void* CreateScriptFieldStyle() { return NewLabeled<GUIStyle>(kMemManager); }
void DestroyScriptFieldStyle(void* style) { DeleteLabeled(static_cast<GUIStyle*>(style), kMemManager); }
void CopyScriptFieldStyle(void* destination, const void* source)
{
    StyleOf(destination) = *static_cast<const GUIStyle*>(source);
}

template <class TransferFunction>
void TransferScriptFieldStyle(void* style, TransferFunction& transfer)
{
    StyleOf(style).Transfer(transfer);
}

// Stored styles are outside input: what they hold is made safe to draw with.
template <class TransferFunction>
void ReadScriptFieldStyle(void* style, TransferFunction& transfer)
{
    StyleOf(style).Transfer(transfer);
    // This has to follow Transfer, which fills in the values being checked.
    StyleOf(style).SanitizeStoredValues();
}

// The entries are positional and must keep the order of the struct's fields. The stored size at
// the end comes to 4 + 224 + 64 + 12 + 12 + 4 + 8 + 8 + 8 + 4 = 348 bytes.
const GUIStyleScriptFieldHooks kGUIStyleScriptFieldHooks = {
    &CreateScriptFieldStyle,
    &DestroyScriptFieldStyle,
    &CopyScriptFieldStyle,
    &TransferScriptFieldStyle<StreamWriteTransfer>,
    &ReadScriptFieldStyle<StreamReadTransfer>,
    &ReadScriptFieldStyle<SwappedStreamReadTransfer>,
    &ReadScriptFieldStyle<CheckedReadTransfer>,
    &TransferScriptFieldStyle<TypeTreeTransfer>,
    &TransferScriptFieldStyle<RemapTransfer>,
    kMinimumStoredGUIStyleSize,
};
}  // namespace

void GUIStyle::SanitizeStoredValues()
{
    constexpr int32_t kAnchorCount = 9;
    constexpr int32_t kImagePositionCount = 4;
    constexpr int32_t kClippingCount = 2;
    constexpr int32_t kFontStyleCount = 4;
    // An out-of-range value becomes 0, not the nearest legal one: an alignment of 8 is kept, while
    // 9 and -1 both turn into 0.
    auto keepWithin = [](int32_t& value, int32_t count) {
        if (value < 0 || value >= count)
            value = 0;
    };
    keepWithin(alignment, kAnchorCount);
    keepWithin(imagePosition, kImagePositionCount);
    keepWithin(clipping, kClippingCount);
    keepWithin(fontStyle, kFontStyleCount);
}

void InstallGUIStyleScriptFieldHooks() { SetGUIStyleScriptFieldHooks(&kGUIStyleScriptFieldHooks); }

void RemoveGUIStyleScriptFieldHooks()
{
    // A table installed by someone else in the meantime is left in place.
    if (GetGUIStyleScriptFieldHooks() == &kGUIStyleScriptFieldHooks)
        SetGUIStyleScriptFieldHooks(nullptr);
}
