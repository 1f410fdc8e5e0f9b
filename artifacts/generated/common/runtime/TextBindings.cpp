// The native side of OrvexEngine.Font and OrvexEngine.TextGenerator: the font's material, size
// and presence queries, and the text generator's native record, its populate and the copies of
// its vertices, characters and lines into managed lists. Also the text module's cache of the
// managed classes it needs and the font's texture-rebuilt notice.
#include "artifacts/generated/common/runtime/EngineBindings.h"
#include "artifacts/generated/common/runtime/BindingSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "Managed/EngineAPI/Components/FontInternalCalls.h"
#include "Managed/EngineAPI/Components/TextGeneratorInternalCalls.h"
#include "Managed/EngineAPI/Components/UICharInfo.h"
#include "Managed/EngineAPI/Components/UILineInfo.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/FontTextureNotifications.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"

using TextRenderingPrivate::Font;

namespace
{
// The managed classes the text calls need, found once in the engine assembly.
struct TextScriptingClasses
{
    ScriptingClassPtr characterInfo = nullptr;
    ScriptingMethodHandle invokeTextureRebuilt;
    // Remembers whether the method was found, so the notice can be skipped without touching an
    // empty handle.
    bool invokeTextureRebuiltFound = false;
    ScriptingClassPtr textGenerator = nullptr;
    ScriptingClassPtr uiCharInfo = nullptr;
    ScriptingClassPtr uiLineInfo = nullptr;
    ScriptingClassPtr uiVertex = nullptr;
};
// Null until the first fill and again after each clear. GetTextScriptingClasses tests it to decide
// whether to look the classes up, so other code should go through that function.
TextScriptingClasses* gTextClasses = nullptr;
// Stays true when the cache is cleared: the callbacks are registered once, while the record itself
// may come and go many times.
bool gTextClassesRegistered = false;

// Reuses an existing record and overwrites every field, so it may run again without a clear in
// between. Both the cache callback and the lazy path in GetTextScriptingClasses end up here.
void FillTextScriptingClasses()
{
    if (gTextClasses == nullptr)
        gTextClasses = NewLabeled<TextScriptingClasses>(kMemScriptManager);
    TextScriptingClasses& classes = *gTextClasses;
    classes.characterInfo = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "CharacterInfo");
    classes.invokeTextureRebuilt = FindScriptingMethod("OrvexEngine.dll", "OrvexEngine", "Font", "InvokeTextureRebuilt_Internal");
    classes.invokeTextureRebuiltFound = !classes.invokeTextureRebuilt.IsEmpty();
    classes.textGenerator = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "TextGenerator");
    classes.uiCharInfo = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "UICharInfo");
    classes.uiLineInfo = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "UILineInfo");
    classes.uiVertex = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "UIVertex");
}

// Setting the pointer to null is what makes the next GetTextScriptingClasses look everything up
// again. The label has to be the one used for the allocation.
void ClearTextScriptingClasses()
{
    DeleteLabeled(gTextClasses, kMemScriptManager);
    gTextClasses = nullptr;
}

// Registers the callbacks on first use and then makes sure a record exists, whether or not
// registering has already filled it. The reference is good only until the next clear, so callers
// should read from it at once and not keep it.
const TextScriptingClasses& GetTextScriptingClasses()
{
    if (!gTextClassesRegistered)
    {
        RegisterScriptingClassCacheCallbacks(&FillTextScriptingClasses, &ClearTextScriptingClasses);
        gTextClassesRegistered = true;
    }
    if (gTextClasses == nullptr)
        FillTextScriptingClasses();
    return *gTextClasses;
}

// Installed by AddTextBindings as the font code's texture-rebuilt callback. It passes the font's
// wrapper to the static managed method, which runs the class handlers and then the font's own
// callback. Without a wrapper or without that method the notice is dropped quietly.
void InvokeManagedTextureRebuilt(Font& font)
{
    ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(&font);
    if (wrapper == nullptr)
        return;
    const TextScriptingClasses& classes = GetTextScriptingClasses();
    if (!classes.invokeTextureRebuiltFound)
        return;
    ScriptingInvocation invocation(classes.invokeTextureRebuilt);
    invocation.arguments.AddObject(wrapper);
    invocation.logContext = font.GetInstanceID();
    // The slot receives an exception raised by a handler. Nothing is raised again from here, so
    // the font code that sent the notice continues normally.
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// Used by the font queries to get from wrapper to native font. A wrapper whose font was destroyed
// raises a NullReferenceException, so the callers need no check of their own.
Font& GetNativeFont(XelcorObject* font)
{
    return InternalCallReceiver<Font>(font);
}

// The managed text generator keeps its native record as its first field.
struct ManagedTextGeneratorLayout : XelcorObject
{
    // Found by position alone: it must directly follow the object header in the managed class. A
    // managed field placed before it would make every call here read the wrong memory.
    NativeTextGenerator* native;
};

// Entry check for every call that reads the record. A null object and a disposed generator raise
// the same exception, and the message "GetRef" reaches the script as it is. The object is tested
// first because the second test reads through it.
NativeTextGenerator& Generator(XelcorObject* self)
{
    auto* layout = static_cast<ManagedTextGeneratorLayout*>(self);
    if (self == nullptr || layout->native == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *layout->native;
}

// The results go only into a list of the record the call makes: one of another element type,
// reachable through the untyped parameter, is refused before anything is written.
void FillResultList(XelcorObject* list, ScriptingClassPtr elementClass, const void* elements, size_t count,
                    size_t elementSize)
{
    constexpr const char* kNullResultsMessage = "The results list cannot be null";
    // Must come before the fill, which copies elements by raw size: a list of another element type
    // would otherwise receive bytes of the wrong record. A null list is refused here with the
    // message above.
    EngineBindings::RequireManagedListOf(list, elementClass, kNullResultsMessage);
    EngineBindings::FillManagedList(list, elementClass, elements, count, elementSize);
}

// Clamps first, then rounds to the nearest step by adding a half before the cast cuts off the
// fraction. 0.5 gives 127.5 + 0.5 = 128, 1.7 is clamped and gives 255, and -0.2 gives 0. Without
// the clamp, a value outside the range would not fit the byte.
uint8_t ColorChannel(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// ---- Font ----

XelcorObject* Font_get_material(XelcorObject* self)
{
    // A font without a material gives a null wrapper and not an exception, which is what a script
    // sees for a fixed font that has none.
    return GetOrCreateManagedWrapper(GetNativeFont(self).m_DefaultMaterial.Dereference());
}
bool Font_HasCharacter(XelcorObject* self, uint16_t c) { return GetNativeFont(self).HasCharacter(c); }
bool Font_get_dynamic(XelcorObject* self) { return GetNativeFont(self).IsDynamic(); }
int32_t Font_get_fontSize(XelcorObject* self) { return GetNativeFont(self).m_FontSize; }

// ---- TextGenerator ----

void TextGenerator_Init(XelcorObject* self)
{
    if (self == nullptr)
        return;
    // From here on the managed object owns the record, and TextGenerator_Dispose_cpp frees it
    // under the same label. The field is overwritten without being read, so this expects a
    // generator that has no record yet.
    auto* record = NewLabeled<NativeTextGenerator>(kMemDynamicArray);
    static_cast<ManagedTextGeneratorLayout*>(self)->native = record;
}

void TextGenerator_Dispose_cpp(XelcorObject* self)
{
    if (self == nullptr)
        return;
    auto* layout = static_cast<ManagedTextGeneratorLayout*>(self);
    // The field must be cleared right after the delete. Later calls then find null in Generator()
    // and raise, and a second Dispose or the finalizer has no stale pointer to free.
    DeleteLabeled(layout->native, kMemDynamicArray);
    layout->native = nullptr;
}

// Turns the flat argument list of the managed call into native settings and runs the layout on the
// generator's record. The outcome stays in that record, where the count, extents and list calls
// below read it; the return value only reports the result of Populate.
bool TextGenerator_INTERNAL_CALL_Populate_Internal_cpp(
    XelcorObject* self, System::String* text, XelcorObject* font, OrvexEngine::Color* color, int32_t fontSize,
    float scaleFactor, float lineSpacing, int32_t style, bool richText, bool bestFit, int32_t minimumSize,
    int32_t maximumSize, int32_t verticalOverflow, int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
    float extentsX, float extentsY, float pivotX, float pivotY, bool generateOutOfBounds, bool alignByGeometry)
{
    // Resolved first, so a disposed generator raises before any text is converted.
    NativeTextGenerator& generator = Generator(self);
    // The pointer is handed on without a null check here, because a populate with no font is a
    // legal request that still goes through the layout.
    Font* nativeFont = CastToObjectClass<Font>(NativeOfWrapper(font));
    const std::string utf8 = ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(text));
    TextGenerationSettings settings;
    // The colour narrows from four floats to four bytes here. With a null pointer the default
    // colour of the settings stays.
    if (color != nullptr)
        settings.color = ColorRGBA32(ColorChannel(color->r), ColorChannel(color->g), ColorChannel(color->b),
                                     ColorChannel(color->a));
    // The fields are set by name because many neighbouring arguments share a type. Vertical
    // overflow, for one, comes before horizontal in the argument list, and a swap would compile
    // without complaint.
    settings.fontSize = fontSize;
    settings.scaleFactor = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.style = style;
    settings.richText = richText;
    settings.bestFit = bestFit;
    settings.minimumSize = minimumSize;
    settings.maximumSize = maximumSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds;
    settings.anchor = anchor;
    settings.extents = Vector2f(extentsX, extentsY);
    settings.pivot = Vector2f(pivotX, pivotY);
    settings.generateOutOfBounds = generateOutOfBounds;
    settings.alignByGeometry = alignByGeometry;
    return generator.Populate(utf8, nativeFont, settings);
}

void TextGenerator_INTERNAL_get_rectExtents(XelcorObject* self, OrvexEngine::Rect* result)
{
    // Only the width and height come from the layout; the origin is written as zero each time.
    NativeTextGenerator& generator = Generator(self);
    *result = OrvexEngine::Rect{0.0f, 0.0f, generator.rectExtentsWidth, generator.rectExtentsHeight};
}

int32_t TextGenerator_get_vertexCount(XelcorObject* self)
{
    NativeTextGenerator& generator = Generator(self);
    // The flag decides, not the stored number: a record that has not been populated answers 0 even
    // if a count is present. The two counts below follow the same rule.
    return generator.populated ? generator.vertexCount : 0;
}

int32_t TextGenerator_get_characterCount(XelcorObject* self)
{
    NativeTextGenerator& generator = Generator(self);
    // Counts every character record, including the closing one, so "ab\ncd" gives 6 and not 5.
    return generator.populated ? int32_t(generator.characters.size()) : 0;
}

int32_t TextGenerator_get_lineCount(XelcorObject* self)
{
    NativeTextGenerator& generator = Generator(self);
    return generator.populated ? int32_t(generator.lines.size()) : 0;
}

void TextGenerator_GetVerticesInternal(XelcorObject* self, XelcorObject* list)
{
    // Taken before the list is examined, so on a disposed generator the script gets GetRef even if
    // its list is wrong as well. The two calls below keep this order.
    NativeTextGenerator& generator = Generator(self);
    // Pointer and count come from the same vector, so the copy cannot run past the stored vertices
    // whatever vertexCount says.
    FillResultList(list, GetTextScriptingClasses().uiVertex, generator.vertices.data(), generator.vertices.size(),
                    sizeof(UIVertex));
}

void TextGenerator_GetCharactersInternal(XelcorObject* self, XelcorObject* list)
{
    NativeTextGenerator& generator = Generator(self);
    FillResultList(list, GetTextScriptingClasses().uiCharInfo, generator.characters.data(),
                    generator.characters.size(), sizeof(UICharInfo));
}

void TextGenerator_GetLinesInternal(XelcorObject* self, XelcorObject* list)
{
    NativeTextGenerator& generator = Generator(self);
    FillResultList(list, GetTextScriptingClasses().uiLineInfo, generator.lines.data(), generator.lines.size(),
                    sizeof(UILineInfo));
}

// Character records are copied into the managed array as raw bytes. If the size or the place of a
// field differed between the two definitions, scripts would read shifted values without any error,
// so a mismatch stops the build.
static_assert(sizeof(UICharInfo) == sizeof(OrvexEngine::UICharInfo) &&
                  offsetof(UICharInfo, charWidth) == XELCOR_OFFSETOF(OrvexEngine::UICharInfo, charWidth),
              "the character records cross with their managed layout");
// The same guard for lines, with two offsets checked so that an exchange of fields that leaves the
// size alone is noticed too.
static_assert(sizeof(UILineInfo) == sizeof(OrvexEngine::UILineInfo) &&
                  offsetof(UILineInfo, height) == XELCOR_OFFSETOF(OrvexEngine::UILineInfo, height) &&
                  offsetof(UILineInfo, topY) == XELCOR_OFFSETOF(OrvexEngine::UILineInfo, topY),
              "the line records cross with their managed layout");

// The macro lists the call names and pairs each with the function of that name above, so the
// tables have to follow the definitions. A name added to a list needs a function here before this
// compiles.
const xelcor::InternalCallEntry kFontCalls[] = {ORVEX_FONT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kTextGeneratorCalls[] = {ORVEX_TEXT_GENERATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

// Makes the font and generator calls available to managed code and connects the font engine's
// rebuilt notice to scripts. Until this has run, neither direction works through this module.
void AddTextBindings()
{
    AddInternalCallTable(kFontCalls);
    AddInternalCallTable(kTextGeneratorCalls);
    SetFontTextureRebuiltCallback(&InvokeManagedTextureRebuilt);
}
