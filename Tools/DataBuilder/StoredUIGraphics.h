/*
 * Lays out the UI's drawing and layout components as structs with default values and a Transfer
 * method that hands over each stored field with its name. The sequence of Transfer and Align calls
 * defines the layout, so a field can't be moved, or an align dropped, without changing the data.
 * Shared field groups are put at the component's own level by calling their Transfer directly,
 * while font data, padding and the layer mask are passed as named values and carry a
 * GetTypeString. The formerNames flags are not stored; they only choose between names.
 */
#pragma once

// The stored forms of the UI's drawing and layout components ("OrvexEngine.UI.dll", namespace
// "OrvexEngine.UI"): the graphic fields every graphic stores first, an image, a text with its
// font data, a mask, a rect mask and a layout element, field for field as the script serializer
// reads them, and the fuzz seeds made of them.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredSerializedEvent.h"

class Object;

// Embedded as the first member of the image and text and transferred before their own fields.
// Since its Transfer is called directly, its fields sit beside theirs rather than in a nested
// value, which is why it has no GetTypeString.
struct StoredUIGraphicFields
{
    PPtr<Object> material;
    ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    bool maskable = true;
    StoredSerializedEvent onCullStateChanged;
    bool formerNames = false;  // the material under "m_Mat"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(material, formerNames ? "m_Mat" : "m_Material");
        transfer.Transfer(color, "m_Color");
        transfer.Transfer(raycastTarget, "m_RaycastTarget");
        // Each of the two bools gets its own align, so they do not sit in adjacent bytes. Merging
        // the two aligns into one would move maskable.
        transfer.Align();
        transfer.Transfer(maskable, "m_Maskable");
        transfer.Align();
        transfer.Transfer(onCullStateChanged, "m_OnCullStateChanged");
    }
};

struct StoredUIImage
{
    StoredUIGraphicFields graphic;
    PPtr<Object> sprite;
    int32_t type = 0;  // simple, sliced, tiled, filled
    bool preserveAspect = false;
    bool fillCenter = true;
    int32_t fillMethod = 4;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int32_t fillOrigin = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Must stay first: the graphic's fields come before the image's own.
        graphic.Transfer(transfer);
        // The image has no flag of its own and reads the graphic's, so the sprite and material
        // names switch together.
        transfer.Transfer(sprite, graphic.formerNames ? "m_Frame" : "m_Sprite");
        transfer.Transfer(type, "m_Type");
        transfer.Transfer(preserveAspect, "m_PreserveAspect");
        transfer.Transfer(fillCenter, "m_FillCenter");
        // One align serves both bools above, which are stored next to each other, unlike the two
        // in the graphic fields.
        transfer.Align();
        // The fill fields are transferred whatever the type is, so a simple image (type 0) has the
        // same layout as a filled one (type 3).
        transfer.Transfer(fillMethod, "m_FillMethod");
        transfer.Transfer(fillAmount, "m_FillAmount");
        transfer.Transfer(fillClockwise, "m_FillClockwise");
        transfer.Align();
        transfer.Transfer(fillOrigin, "m_FillOrigin");
    }
};

struct StoredUIFontData
{
    PPtr<Object> font;
    int32_t fontSize = 14;
    int32_t fontStyle = 0;
    bool bestFit = false;
    int32_t minSize = 10;
    int32_t maxSize = 40;
    int32_t alignment = 0;
    bool alignByGeometry = false;
    bool richText = true;
    int32_t horizontalOverflow = 0;
    int32_t verticalOverflow = 0;
    float lineSpacing = 1.0f;
    // Only font, fontSize, fontStyle, alignment and richText have a second name; the other fields
    // are stored alike in both modes.
    bool formerNames = false;  // the fields under their lower-case names

    static const char* GetTypeString() { return "FontData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(font, formerNames ? "font" : "m_Font");
        transfer.Transfer(fontSize, formerNames ? "fontSize" : "m_FontSize");
        transfer.Transfer(fontStyle, formerNames ? "fontStyle" : "m_FontStyle");
        transfer.Transfer(bestFit, "m_BestFit");
        // Here bestFit stands alone before an int, so it needs its own align; alignByGeometry and
        // richText below share one.
        transfer.Align();
        transfer.Transfer(minSize, "m_MinSize");
        transfer.Transfer(maxSize, "m_MaxSize");
        transfer.Transfer(alignment, formerNames ? "alignment" : "m_Alignment");
        transfer.Transfer(alignByGeometry, "m_AlignByGeometry");
        transfer.Transfer(richText, formerNames ? "richText" : "m_RichText");
        transfer.Align();
        transfer.Transfer(horizontalOverflow, "m_HorizontalOverflow");
        transfer.Transfer(verticalOverflow, "m_VerticalOverflow");
        transfer.Transfer(lineSpacing, "m_LineSpacing");
    }
};

struct StoredUIText
{
    StoredUIGraphicFields graphic;
    StoredUIFontData fontData;
    std::string text;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        graphic.Transfer(transfer);
        // Passed as a named value, so the font fields form a nested FontData, while the graphic's
        // fields lie at the text's own level. The two have separate flags, and setting one does
        // not change the other.
        transfer.Transfer(fontData, "m_FontData");
        transfer.Transfer(text, "m_Text");
        // A string can have any length, so the end is aligned after it.
        transfer.Align();
    }
};

struct StoredUIMask
{
    bool showMaskGraphic = true;
    bool formerNames = false;  // under "m_ShowGraphic"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(showMaskGraphic, formerNames ? "m_ShowGraphic" : "m_ShowMaskGraphic");
        transfer.Align();
    }
};

// A rect mask stores nothing of its own.
struct StoredUIRectMask2D
{
    // Hands nothing over, but gives the struct the same Transfer call as the other components, so
    // it can be used like them.
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }
};

struct StoredUILayoutElement
{
    bool ignoreLayout = false;
    // The six sizes start at -1 rather than 0, which keeps a stored size of 0 distinct from the
    // default.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(ignoreLayout, "m_IgnoreLayout");
        // Without this align the first float would follow the one-byte bool directly.
        transfer.Align();
        transfer.Transfer(minWidth, "m_MinWidth");
        transfer.Transfer(minHeight, "m_MinHeight");
        transfer.Transfer(preferredWidth, "m_PreferredWidth");
        transfer.Transfer(preferredHeight, "m_PreferredHeight");
        transfer.Transfer(flexibleWidth, "m_FlexibleWidth");
        transfer.Transfer(flexibleHeight, "m_FlexibleHeight");
    }
};

// Four whole numbers in the order left, right, top, bottom. It is stored as a nested value, and
// GetTypeString gives the type name, which differs from the name of this struct.
struct StoredUIRectOffset
{
    int32_t left = 0, right = 0, top = 0, bottom = 0;

    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};

// Shared by the horizontal or vertical group and the grid, both of which transfer it before their
// own fields. A change here therefore alters the layout of all those components.
struct StoredUILayoutGroupFields
{
    StoredUIRectOffset padding;
    int32_t childAlignment = 0;
    bool formerNames = false;  // the alignment under "m_Alignment"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(padding, "m_Padding");
        // Only the alignment has a former name. With the flag set, value 77 is stored as
        // m_Alignment instead of m_ChildAlignment and is otherwise unchanged.
        transfer.Transfer(childAlignment, formerNames ? "m_Alignment" : "m_ChildAlignment");
    }
};

// Serves both the horizontal and the vertical group. Nothing in the fields records the direction,
// so that has to come from the class the data is stored under.
struct StoredUIHorizontalOrVerticalLayoutGroup
{
    StoredUILayoutGroupFields group;
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        group.Transfer(transfer);
        transfer.Transfer(spacing, "m_Spacing");
        transfer.Transfer(childForceExpandWidth, "m_ChildForceExpandWidth");
        transfer.Transfer(childForceExpandHeight, "m_ChildForceExpandHeight");
        // Covers both bools, which are stored in adjacent bytes; a new bool belongs before this
        // line.
        transfer.Align();
    }
};

struct StoredUIGridLayoutGroup
{
    StoredUILayoutGroupFields group;
    int32_t startCorner = 0;
    int32_t startAxis = 0;
    Vector2f cellSize{100.0f, 100.0f};
    Vector2f spacing{0.0f, 0.0f};
    int32_t constraint = 0;
    // Stored even when constraint is 0, so the count is in the data whether or not a constraint is
    // chosen.
    int32_t constraintCount = 2;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        group.Transfer(transfer);
        transfer.Transfer(startCorner, "m_StartCorner");
        transfer.Transfer(startAxis, "m_StartAxis");
        transfer.Transfer(cellSize, "m_CellSize");
        transfer.Transfer(spacing, "m_Spacing");
        transfer.Transfer(constraint, "m_Constraint");
        transfer.Transfer(constraintCount, "m_ConstraintCount");
    }
};

struct StoredUIContentSizeFitter
{
    int32_t horizontalFit = 0;
    int32_t verticalFit = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(horizontalFit, "m_HorizontalFit");
        transfer.Transfer(verticalFit, "m_VerticalFit");
    }
};

struct StoredUIAspectRatioFitter
{
    int32_t aspectMode = 0;
    float aspectRatio = 1.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(aspectMode, "m_AspectMode");
        transfer.Transfer(aspectRatio, "m_AspectRatio");
    }
};

// All ten fields are transferred whatever uiScaleMode holds, so the layout does not depend on the
// mode and values that belong to another mode are kept.
struct StoredUICanvasScaler
{
    int32_t uiScaleMode = 0;
    float referencePixelsPerUnit = 100.0f;
    float scaleFactor = 1.0f;
    Vector2f referenceResolution{800.0f, 600.0f};
    int32_t screenMatchMode = 0;
    float matchWidthOrHeight = 0.0f;
    int32_t physicalUnit = 3;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float dynamicPixelsPerUnit = 1.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(uiScaleMode, "m_UiScaleMode");
        transfer.Transfer(referencePixelsPerUnit, "m_ReferencePixelsPerUnit");
        transfer.Transfer(scaleFactor, "m_ScaleFactor");
        transfer.Transfer(referenceResolution, "m_ReferenceResolution");
        transfer.Transfer(screenMatchMode, "m_ScreenMatchMode");
        transfer.Transfer(matchWidthOrHeight, "m_MatchWidthOrHeight");
        transfer.Transfer(physicalUnit, "m_PhysicalUnit");
        transfer.Transfer(fallbackScreenDPI, "m_FallbackScreenDPI");
        transfer.Transfer(defaultSpriteDPI, "m_DefaultSpriteDPI");
        transfer.Transfer(dynamicPixelsPerUnit, "m_DynamicPixelsPerUnit");
    }
};

struct StoredUILayerMask
{
    // All 32 bits are set by default, so each layer is included until its bit is cleared; clearing
    // bit 0, for example, gives 0xFFFFFFFE.
    uint32_t bits = 0xFFFFFFFFu;

    // The stored type name is BitField, so renaming the struct does not affect the data, but
    // changing this string does.
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(bits, "m_Bits");
    }
};

struct StoredUIGraphicRaycaster
{
    bool ignoreReversedGraphics = true;
    int32_t blockingObjects = 0;
    StoredUILayerMask blockingMask;
    bool formerNames = false;  // the first two under their lower-case names

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(ignoreReversedGraphics, formerNames ? "ignoreReversedGraphics" : "m_IgnoreReversedGraphics");
        // Aligns after the bool and before the int, in both name modes.
        transfer.Align();
        transfer.Transfer(blockingObjects, formerNames ? "blockingObjects" : "m_BlockingObjects");
        // The mask has a single name, so the flag leaves it alone. It is passed as a named value,
        // which puts m_Bits one level below m_BlockingMask.
        transfer.Transfer(blockingMask, "m_BlockingMask");
    }
};

// The stored UI components' fuzz seeds of the drawing and layout components, by corpus file name:
// each is the class byte (the fuzz target's numbering: 0x10 image, 0x11 text, 0x12 mask, 0x13 rect
// mask, 0x20 layout element, 0x21 horizontal and 0x22 vertical group, 0x23 grid, 0x30 content
// size and 0x31 aspect ratio fitter, 0x32 canvas scaler, 0x33 graphic raycaster), the value's type tree in the newest file encoding, then its bytes,
// little-endian.
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIGraphicsSeeds();
