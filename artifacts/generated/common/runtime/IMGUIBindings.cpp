// The native side of the immediate-mode GUI classes: the managed Event over the engine's input
// event, the style state and style records with their fields, the style's drawing and measuring
// with converted content, and the GUI utility's state queries.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <cstring>
#include <string>

#include "Managed/EngineAPI/IMGUI/IMGUIInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/CommandLine/SystemCopyBuffer.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
// Backs the managed event, style state and style objects with native records that each object
// holds through one pointer. An Init call allocates the record, a Cleanup call frees it, and the
// field accessors in between reach it through RecordOf, which raises when it is missing. The
// drawing and measuring calls take a bare style pointer instead, convert the managed content into
// a process-wide record and pass both to the style. Fonts and images are held as instance IDs,
// with 0 for none, and become wrappers again when read. Window, control and depth queries read the
// current GUI state.
constexpr int32_t kMonoBehaviourClassID = 114;
constexpr int32_t kMonoScriptClassID = 115;
constexpr int32_t kFontClassID = 128;
// Handed to scripts as it stands; no skin or settings object is consulted.
constexpr float kCursorFlashSpeed = 2.0f;

// Event, GUIStyleState and GUIStyle keep their native record as their first field.
struct ManagedNativeRecord : XelcorObject
{
    // Owned by the managed object: InitRecord sets it, FreeRecord deletes the record and puts null
    // back. Null therefore means there is no record to read.
    void* native;
};

// The managed GUIContent's fields, in order.
struct ManagedGUIContent : XelcorObject
{
    // Null is allowed here and in the tooltip; ManagedText turns it into an empty string.
    XelcorString* text;
    // Used only when the native object behind it is a Texture; anything else converts to image ID
    // 0.
    XelcorObject* image;
    XelcorString* tooltip;
};

// Read in place through the address the draw call receives, so the order and width of the fields
// must match what the managed side lays out. The flags are 32-bit integers, and any value but 0
// counts as true.
struct DrawArguments
{
    // The native GUIStyle itself, not its managed object; StyleAt checks it before use.
    void* style;
    Rectf position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// Also read in place, so its layout is fixed too. It agrees with DrawArguments only up to the
// position: here the text positions and colours come before the flags, so the two blocks cannot
// stand in for each other.
struct DrawWithTextSelectionArguments
{
    void* style;
    Rectf position;
    int32_t firstPosition;
    int32_t lastPosition;
    ColorRGBA cursorColor;
    ColorRGBA selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};

// T is taken on trust from the caller, since the record carries no type that is checked here: it
// must be the type InitRecord allocated for this class. The raise must not return, because the
// pointer is dereferenced right after it.
template <class T>
T& RecordOf(XelcorObject* self)
{
    auto* managed = static_cast<ManagedNativeRecord*>(self);
    if (self == nullptr || managed->native == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *static_cast<T*>(managed->native);
}

// Harmless on a null object or one without a record, so a cleanup may follow a failed or earlier
// one. T must be the type that was allocated, or the wrong destructor runs.
template <class T>
void FreeRecord(XelcorObject* self)
{
    auto* managed = static_cast<ManagedNativeRecord*>(self);
    if (self == nullptr || managed->native == nullptr)
        return;
    // The label has to be the one InitRecord allocates with.
    DeleteLabeled(static_cast<T*>(managed->native), kMemManager);
    // Cleared so that a second cleanup finds nothing to free and a late accessor raises instead of
    // reading freed memory.
    managed->native = nullptr;
}

// Gives the object a new record built from the remaining arguments. A null object is ignored and
// nothing is allocated.
template <class T, class... Args>
void InitRecord(XelcorObject* self, Args&&... args)
{
    if (self == nullptr)
        return;
    // An object whose Init runs again gives up its earlier record here, which would otherwise leak
    // when the pointer is overwritten.
    FreeRecord<T>(self);
    static_cast<ManagedNativeRecord*>(self)->native = NewLabeled<T>(kMemManager, std::forward<Args>(args)...);
}

// The counterpart of RecordOf for calls that receive the native style pointer directly; it raises
// the same exception for null.
GUIStyle& StyleAt(void* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *static_cast<GUIStyle*>(pointer);
}

// Makes a native copy, so the result does not depend on the managed string staying where it is.
std::u16string ManagedText(XelcorString* text)
{
    if (text == nullptr)
        return std::u16string();
    // Copied by length and not up to a terminator, so a zero character inside the text survives:
    // 'a', zero, 'b' gives three characters, not one.
    return std::u16string(xelcor_api_string_chars(text), size_t(xelcor_api_string_length(text)));
}

// The cast changes only the pointer type, as the scripting wrappers and the bridge name the same
// managed string differently.
XelcorString* NewManagedString(const std::string& text)
{
    return reinterpret_cast<XelcorString*>(ScriptingStringNew(text));
}

// The two process-wide content records: the second is the prefix label's.
GUIContentData& ConvertGUIContent(XelcorObject* content, int32_t record = 0)
{
    // Reused by later calls, so a returned reference holds its content only until the next
    // conversion into the same record. The record argument must be 0 or 1.
    static GUIContentData records[2];
    GUIContentData& data = records[record];
    auto* managed = static_cast<ManagedGUIContent*>(content);
    if (managed == nullptr)
    {
        WarningString("GUIContent is null. Use GUIContent.none.");
        // Every field is reset, so a null content draws as empty and not with whatever the
        // previous caller left in the record.
        data = GUIContentData{};
        return data;
    }
    data.text = ManagedText(managed->text);
    data.tooltip = ManagedText(managed->tooltip);
    Object* image = managed->image != nullptr ? static_cast<Object*>(GetNativePointerFromManagedObject(managed->image))
                                              : nullptr;
    // The cast yields null for a null object as well as for one that is not a texture, so both
    // cases store 0 and GetInstanceID is never called on null.
    data.image = dynamic_cast<Texture*>(image) != nullptr ? image->GetInstanceID() : 0;
    return data;
}

// Returns null both for ID 0 and for an ID that no longer leads to an object, so a style that
// outlives its font or background reads as having none.
XelcorObject* WrapperOf(int32_t instanceID)
{
    Object* object = instanceID != 0 ? Object::IDToPointer(instanceID) : nullptr;
    return object != nullptr ? GetOrCreateManagedWrapper(object) : nullptr;
}

// For the loading thread: only what is already registered, under the registry lock.
XelcorObject* WrapperOfLoadedObject(int32_t instanceID)
{
    // ID 0 means no object, so it is answered without taking the registry lock.
    if (instanceID == 0)
        return nullptr;
    LockObjectRegistry();
    Object* object = Object::IDToPointer(instanceID);
    UnlockObjectRegistry();
    return object != nullptr ? GetOrCreateManagedWrapper(object) : nullptr;
}

// Yields 0 for a null wrapper, for one with no native object and for an object that is not a font.
// Storing the result therefore clears the font in all three cases.
int32_t InstanceIDOfManagedFont(XelcorObject* font)
{
    Object* object = font != nullptr ? static_cast<Object*>(GetNativePointerFromManagedObject(font)) : nullptr;
    return dynamic_cast<TextRenderingPrivate::Font*>(object) != nullptr ? object->GetInstanceID() : 0;
}

// Returns the index so that the check can sit inside the subscript and run before the element is
// touched. With a count of 4, indices 0 to 3 pass, while 4 raises "Index 4 is outside 0..3".
int32_t CheckedIndex(int32_t index, int32_t count)
{
    if (index < 0 || index >= count)
        RaiseArgumentException("Index %d is outside 0..%d", index, count - 1);
    return index;
}

// ---- Event ----

void Event_Init(XelcorObject* self, int32_t displayIndex) { InitRecord<InputEvent>(self, displayIndex); }
void Event_Cleanup(XelcorObject* self) { FreeRecord<InputEvent>(self); }
// The type as stored in the record; Event_get_type gives the one that depends on the GUI state.
int32_t Event_get_rawType(XelcorObject* self) { return RecordOf<InputEvent>(self).type; }
// Asks the state of the event's own display, not the current GUI state, how this event is to be
// seen, so the answer can differ from the raw type.
int32_t Event_get_type(XelcorObject* self)
{
    InputEvent& event = RecordOf<InputEvent>(self);
    return GetEventTypeSeenByGUI(GetGUIState(event.displayIndex), event);
}
void Event_Internal_GetMousePosition(XelcorObject* self, OrvexEngine::Vector2* position)
{
    const Vector2f mouse = RecordOf<InputEvent>(self).mousePosition;
    std::memcpy(position, &mouse, sizeof(mouse));
}
int32_t Event_get_modifiers(XelcorObject* self) { return RecordOf<InputEvent>(self).modifiers; }
uint16_t Event_get_character(XelcorObject* self) { return RecordOf<InputEvent>(self).character; }
int32_t Event_get_keyCode(XelcorObject* self) { return RecordOf<InputEvent>(self).keyCode; }
// A null command name becomes an empty managed string, so scripts can compare the result without a
// null check.
System::String* Event_get_commandName(XelcorObject* self)
{
    const char* name = RecordOf<InputEvent>(self).GetCommandName();
    return reinterpret_cast<System::String*>(NewManagedString(name != nullptr ? name : ""));
}
// Also changes which GUI state Event_get_type consults from now on.
void Event_set_displayIndex(XelcorObject* self, int32_t displayIndex) { RecordOf<InputEvent>(self).displayIndex = displayIndex; }
void Event_Internal_SetNativeEvent(void* event)
{
    if (event == nullptr)
        return;
    // The state receives this pointer and not a copy made here. The event's display index picks
    // the state, so it must be set before this call.
    auto* native = static_cast<InputEvent*>(event);
    GetGUIState(native->displayIndex).SetBorrowedEvent(native);
}
// The caller's event must already have its record: the manager is handed that record by reference,
// and RecordOf raises if there is none.
bool Event_PopEvent(XelcorObject* event) { return GetGUIEventManager().GetNextEvent(RecordOf<InputEvent>(event)); }

// ---- GUI, layout and settings ----

void GUI_set_changed(bool changed) { GetCurrentGUIState().changed = changed ? 1 : 0; }
// Searches only the windows of the current GUI state and returns the first with this ID, or null.
// The pointer leads into that list, so use it before the list can change.
GUIWindowRecord* FindWindow(int32_t id)
{
    for (GUIWindowRecord& window : GetCurrentGUIState().windows)
        if (window.id == id)
            return &window;
    return nullptr;
}
void GUILayoutUtility_INTERNAL_CALL_Internal_GetWindowRect(int32_t id, OrvexEngine::Rect* rect)
{
    const GUIWindowRecord* window = FindWindow(id);
    // An unknown window reads as an all-zero rectangle, not as an error.
    const Rectf result = window != nullptr ? window->rect : Rectf(0, 0, 0, 0);
    std::memcpy(rect, &result, sizeof(result));
}
void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int32_t id, OrvexEngine::Rect* rect)
{
    GUIWindowRecord* window = FindWindow(id);
    if (window == nullptr)
        return;
    Rectf moved;
    std::memcpy(&moved, rect, sizeof(moved));
    // An identical rectangle must not mark the window as moved. Moving (10, 20, 100, 50) to the
    // same four numbers changes nothing, while an x of 11 stores the rectangle and sets the flag.
    // The comparison is exact, so the smallest difference counts.
    if (moved.x == window->rect.x && moved.y == window->rect.y && moved.width == window->rect.width &&
        moved.height == window->rect.height)
        return;
    window->rect = moved;
    window->moved = true;
}
float GUISettings_Internal_GetCursorFlashSpeed() { return kCursorFlashSpeed; }

// ---- GUIStyleState ----

void GUIStyleState_Init(XelcorObject* self) { InitRecord<GUIStyleState>(self); }
void GUIStyleState_Cleanup(XelcorObject* self) { FreeRecord<GUIStyleState>(self); }
XelcorObject* GUIStyleState_GetBackgroundInternal(XelcorObject* self)
{
    return WrapperOf(RecordOf<GUIStyleState>(self).background);
}
// The variant for reads during loading: it goes through the locked registry lookup, where
// GUIStyleState_GetBackgroundInternal uses the plain one.
XelcorObject* GUIStyleState_GetBackgroundInternalFromDeserialization(XelcorObject* self)
{
    return WrapperOfLoadedObject(RecordOf<GUIStyleState>(self).background);
}
void GUIStyleState_INTERNAL_set_textColor(XelcorObject* self, OrvexEngine::Color* color)
{
    std::memcpy(&RecordOf<GUIStyleState>(self).textColor, color, sizeof(ColorRGBA));
}

// ---- GUIStyle: the record and its fields ----

void GUIStyle_Init(XelcorObject* self) { InitRecord<GUIStyle>(self); }
void GUIStyle_InitCopy(XelcorObject* self, XelcorObject* other)
{
    // Resolved before the target is initialised, so a source without a record raises while the
    // target still has its old one.
    const GUIStyle& source = RecordOf<GUIStyle>(other);
    InitRecord<GUIStyle>(self, source);
}
void GUIStyle_Cleanup(XelcorObject* self) { FreeRecord<GUIStyle>(self); }
System::String* GUIStyle_get_name(XelcorObject* self)
{
    return reinterpret_cast<System::String*>(NewManagedString(RecordOf<GUIStyle>(self).name));
}
void GUIStyle_set_name(XelcorObject* self, System::String* name)
{
    RecordOf<GUIStyle>(self).name = ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(name));
}
// The pointer leads into the style's own record. The style keeps ownership, so the caller must not
// free it or use it after the style's cleanup.
void* GUIStyle_GetStyleStatePtr(XelcorObject* self, int32_t index)
{
    GUIStyle& style = RecordOf<GUIStyle>(self);
    return &style.states[CheckedIndex(index, GUIStyle::kStateCount)];
}
void GUIStyle_AssignStyleState(XelcorObject* self, int32_t index, void* state)
{
    GUIStyle& style = RecordOf<GUIStyle>(self);
    // The index is checked before the state pointer, so a call with both wrong reports the index.
    GUIStyleState& target = style.states[CheckedIndex(index, GUIStyle::kStateCount)];
    if (state == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    // Copies the whole state into the style; later changes to the source do not reach it.
    target = *static_cast<const GUIStyleState*>(state);
}
// As with the style states, this points into the style's record and is valid only as long as that
// record.
void* GUIStyle_GetRectOffsetPtr(XelcorObject* self, int32_t index)
{
    GUIStyle& style = RecordOf<GUIStyle>(self);
    return &style.offsets[CheckedIndex(index, GUIStyle::kOffsetCount)];
}
void GUIStyle_AssignRectOffset(XelcorObject* self, int32_t index, void* offset)
{
    GUIStyle& style = RecordOf<GUIStyle>(self);
    RectOffset& target = style.offsets[CheckedIndex(index, GUIStyle::kOffsetCount)];
    if (offset == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    // A copy by value, so the source offset stays with its owner.
    target = *static_cast<const RectOffset*>(offset);
}

// Generates one getter and one setter for a field. The name serves as both the call's suffix and
// the record's member, so the two must be spelled alike: wordWrap gives GUIStyle_get_wordWrap and
// GUIStyle_set_wordWrap over the member wordWrap. Values are stored as they come, with no range
// check.
#define ORVEX_GUI_STYLE_FIELD_ACCESSORS(name, cType)                                                                  \
    cType GUIStyle_get_##name(XelcorObject* self) { return RecordOf<GUIStyle>(self).name; }                          \
    void GUIStyle_set_##name(XelcorObject* self, cType value) { RecordOf<GUIStyle>(self).name = value; }
ORVEX_GUI_STYLE_FIELD_ACCESSORS(imagePosition, int32_t)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(alignment, int32_t)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(clipping, int32_t)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(fontSize, int32_t)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(fontStyle, int32_t)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(wordWrap, bool)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(richText, bool)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(stretchWidth, bool)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(stretchHeight, bool)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(fixedWidth, float)
ORVEX_GUI_STYLE_FIELD_ACCESSORS(fixedHeight, float)
#undef ORVEX_GUI_STYLE_FIELD_ACCESSORS

void GUIStyle_INTERNAL_get_contentOffset(XelcorObject* self, OrvexEngine::Vector2* value)
{
    // The managed and native vectors are unrelated types with the same two floats, so the bytes
    // are copied instead of assigned.
    std::memcpy(value, &RecordOf<GUIStyle>(self).contentOffset, sizeof(Vector2f));
}
void GUIStyle_INTERNAL_set_contentOffset(XelcorObject* self, OrvexEngine::Vector2* value)
{
    std::memcpy(&RecordOf<GUIStyle>(self).contentOffset, value, sizeof(Vector2f));
}
void GUIStyle_INTERNAL_get_Internal_clipOffset(XelcorObject* self, OrvexEngine::Vector2* value)
{
    std::memcpy(value, &RecordOf<GUIStyle>(self).clipOffset, sizeof(Vector2f));
}
void GUIStyle_INTERNAL_set_Internal_clipOffset(XelcorObject* self, OrvexEngine::Vector2* value)
{
    std::memcpy(&RecordOf<GUIStyle>(self).clipOffset, value, sizeof(Vector2f));
}
void GUIStyle_SetFontInternal(XelcorObject* self, XelcorObject* font)
{
    // Only the ID is kept, so the style holds no pointer to the font; passing null removes it.
    RecordOf<GUIStyle>(self).font = InstanceIDOfManagedFont(font);
}
XelcorObject* GUIStyle_GetFontInternal(XelcorObject* self) { return WrapperOf(RecordOf<GUIStyle>(self).font); }
// For the loading thread, where the font must be looked up under the registry lock; elsewhere
// GUIStyle_GetFontInternal serves.
XelcorObject* GUIStyle_GetFontInternalDuringLoadingThread(XelcorObject* self)
{
    return WrapperOfLoadedObject(RecordOf<GUIStyle>(self).font);
}

// ---- GUIStyle: drawing and measuring ----

Rectf ReadRect(const OrvexEngine::Rect* rect)
{
    // A byte copy between two unrelated rectangle types, which must both be four floats in the
    // same order.
    Rectf result;
    std::memcpy(&result, rect, sizeof(result));
    return result;
}

Vector2f ReadVector(const OrvexEngine::Vector2* vector)
{
    Vector2f result;
    std::memcpy(&result, vector, sizeof(result));
    return result;
}

void WriteVector(OrvexEngine::Vector2* target, const Vector2f& value)
{
    std::memcpy(target, &value, sizeof(value));
}

void GUIStyle_Internal_Draw(XelcorObject* content, void* arguments)
{
    const auto& a = *static_cast<const DrawArguments*>(arguments);
    StyleAt(a.style).Draw(GetCurrentGUIState(), a.position, ConvertGUIContent(content), a.isHover != 0, a.isActive != 0,
                          a.on != 0, a.hasKeyboardFocus != 0);
}
// Passes a control ID in place of the hover, active and focus flags that GUIStyle_Internal_Draw
// gets ready-made from its argument block.
void GUIStyle_INTERNAL_CALL_Internal_Draw2(void* style, OrvexEngine::Rect* position, XelcorObject* content,
                                           int32_t controlID, bool on)
{
    StyleAt(style).DrawWithControlID(GetCurrentGUIState(), ReadRect(position), ConvertGUIContent(content), controlID, on);
}
// Uses content record 1, so the label's text and image stay intact when the control it belongs to
// converts its own content into record 0.
void GUIStyle_INTERNAL_CALL_Internal_DrawPrefixLabel(void* style, OrvexEngine::Rect* position, XelcorObject* content,
                                                     int32_t controlID, bool on)
{
    StyleAt(style).DrawWithControlID(GetCurrentGUIState(), ReadRect(position), ConvertGUIContent(content, 1),
                                     controlID, on);
}
void GUIStyle_Internal_DrawWithTextSelection(XelcorObject* content, void* arguments)
{
    const auto& a = *static_cast<const DrawWithTextSelectionArguments*>(arguments);
    // The order differs from the block's: the composition flag comes last there but goes before
    // the two text positions here. Several neighbours are plain integers, so a swap would still
    // compile.
    StyleAt(a.style).DrawWithTextSelection(GetCurrentGUIState(), a.position, ConvertGUIContent(content), a.isHover != 0,
                                           a.isActive != 0, a.on != 0, a.hasKeyboardFocus != 0,
                                           a.drawSelectionAsComposition != 0, a.firstPosition, a.lastPosition,
                                           a.cursorColor, a.selectionColor);
}
void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(void* style, OrvexEngine::Rect* position, XelcorObject* content,
                                                int32_t index, OrvexEngine::Color* color)
{
    ColorRGBA cursor;
    std::memcpy(&cursor, color, sizeof(cursor));
    StyleAt(style).DrawCursor(GetCurrentGUIState(), ReadRect(position), ConvertGUIContent(content), index, cursor);
}
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* style, OrvexEngine::Rect* position,
                                                            XelcorObject* content, int32_t index,
                                                            OrvexEngine::Vector2* result)
{
    WriteVector(result, StyleAt(style).GetCursorPixelPosition(ReadRect(position), ConvertGUIContent(content), index));
}
int32_t GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(void* style, OrvexEngine::Rect* position,
                                                             XelcorObject* content, OrvexEngine::Vector2* point)
{
    return StyleAt(style).GetCursorStringIndex(ReadRect(position), ConvertGUIContent(content), ReadVector(point));
}
// Takes a plain string and leaves the shared content records alone. A null text is measured as an
// empty one.
int32_t GUIStyle_Internal_GetNumCharactersThatFitWithinWidth(void* style, System::String* text, float width)
{
    return StyleAt(style).GetNumCharactersThatFitWithinWidth(ManagedText(reinterpret_cast<XelcorString*>(text)), width);
}
void GUIStyle_Internal_CalcSize(void* style, XelcorObject* content, OrvexEngine::Vector2* result)
{
    WriteVector(result, StyleAt(style).CalcSize(ConvertGUIContent(content)));
}
void GUIStyle_INTERNAL_CALL_Internal_CalcSizeWithConstraints(void* style, XelcorObject* content,
                                                             OrvexEngine::Vector2* constraints,
                                                             OrvexEngine::Vector2* result)
{
    WriteVector(result, StyleAt(style).CalcSizeWithConstraints(ConvertGUIContent(content), ReadVector(constraints)));
}
float GUIStyle_Internal_CalcHeight(void* style, XelcorObject* content, float width)
{
    return StyleAt(style).CalcHeight(ConvertGUIContent(content), width);
}
// Both width pointers are dereferenced unchecked, so the caller must supply two valid addresses.
void GUIStyle_Internal_CalcMinMaxWidth(void* style, XelcorObject* content, float* minWidth, float* maxWidth)
{
    StyleAt(style).CalcMinMaxWidth(ConvertGUIContent(content), *minWidth, *maxWidth);
}
float GUIStyle_Internal_GetLineHeight(void* style) { return StyleAt(style).GetLineHeight(); }
// What is returned is the time of the last input on the current state's display, and 0 when there
// is no GUI manager yet.
float GUIStyle_Internal_GetCursorFlashOffset()
{
    const GUIManager* manager = GetGUIManagerPtr();
    return manager != nullptr ? manager->GetLastInputTime(GetCurrentGUIState().displayIndex) : 0.0f;
}
// Applies to the whole GUI and not to one style; null or a non-font object passes ID 0.
void GUIStyle_SetDefaultFont(XelcorObject* font) { SetGUIDefaultFont(InstanceIDOfManagedFont(font)); }

// ---- GUIUtility ----

float GUIUtility_Internal_GetPixelsPerPoint() { return GetCurrentGUIState().pixelsPerPoint; }
// Read from the state shared by all displays, whereas the keyboard control below belongs to the
// current GUI state alone.
int32_t GUIUtility_Internal_GetHotControl() { return GetGUISharedState().hotControl; }
int32_t GUIUtility_get_keyboardControl() { return GetCurrentGUIState().keyboardControl; }
System::String* GUIUtility_get_systemCopyBuffer()
{
    return reinterpret_cast<System::String*>(NewManagedString(GetSystemCopyBuffer()));
}
void GUIUtility_set_systemCopyBuffer(System::String* text)
{
    // The temporary UTF-8 string lives until the end of this statement, so its character pointer
    // is valid throughout the call but must not be kept.
    SetSystemCopyBuffer(ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(text)).c_str());
}
// The requested skin number is ignored; each value gets the same built-in skin.
XelcorObject* GUIUtility_Internal_GetDefaultSkin(int32_t)
{
    // Looked up once; the skin comes with the data builder's built-in resources. Its script asset
    // and font are loaded first: the skin names them while it loads, and a load cannot start another.
    static const int32_t skinID = [] {
        // Results are dropped on purpose in this and the next call: they matter only because the
        // objects are then loaded.
        GetBuiltinResourceManager().GetResource(kMonoScriptClassID, "GUISkin");
        GetBuiltinResourceManager().GetResource(kFontClassID, "Arial.ttf");
        Object* skin = GetBuiltinResourceManager().GetResource(kMonoBehaviourClassID, "GameSkin/GameSkin.guiskin");
        // The ID is cached, not the pointer, so a skin destroyed later reads as null. A failed
        // lookup caches 0 and is not tried again.
        return skin != nullptr ? skin->GetInstanceID() : 0;
    }();
    return WrapperOf(skinID);
}
void GUIUtility_Internal_ExitGUI() {}
int32_t GUIUtility_Internal_GetGUIDepth() { return GetCurrentGUIState().depth; }

// The call list is expanded with the entry macro, so each function it names must be defined above
// with a matching name. A call added to the list needs its function here.
const xelcor::InternalCallEntry kIMGUICalls[] = {ORVEX_IMGUI_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddIMGUIBindings()
{
    AddInternalCallTable(kIMGUICalls);
}
