// The UI half of the content builder's objects: rect transforms and parents, the native canvas
// and canvas renderer, and the UI library's script components with their stored fields.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentListeners.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/StoredUIComponents.h"
#include "Tools/DataBuilder/StoredUIControls.h"
#include "Tools/DataBuilder/StoredUIGraphics.h"
#include "Tools/DataBuilder/StoredUISlider.h"

namespace
{
constexpr const char kUIContentNamespace[] = "OrvexEngine.UI";
// These kind names serve twice: FindUIReference branches on them, and ResolveUIReferences prints
// them in its error, as in "'Panel' has no toggleGroup". Changing one changes the message a
// content author reads.
constexpr const char kUIContentReferenceGraphic[] = "graphic";
constexpr const char kUIContentReferenceToggleGroup[] = "toggleGroup";
constexpr const char kUIContentReferenceGameObject[] = "gameObject";
constexpr const char kUIContentReferenceRectTransform[] = "rectTransform";
constexpr const char kUIContentReferenceBuiltinFont[] = "builtinFont";
// A listener's reference kind is this prefix followed by the script's class name, such as
// "script:Door", so that one string carries both the kind and the class to look for.
constexpr const char kUIContentScriptPrefix[] = "script:";
// A text's size in points, as the font rasteriser takes it.
constexpr float kUIContentMaxFontSize = 300.0f;

// "yes" or "no"; absent keeps the value.
bool UIContentYesNo(ContentValues& values, const ContentProperty& property, const char* key, bool& out)
{
    return values.OptionYesNo(property, key, out);
}

// One of the names, stored as its position in the list; absent keeps the value.
bool UIContentChoice(ContentValues& values, const ContentProperty& property, const char* key,
                     std::initializer_list<const char*> names, int32_t& out)
{
    return values.OptionChoice(property, key, names, out);
}

// Reads "x,y" into a local pair that starts with the present value. An absent option therefore
// writes the same vector back, and a bad second number leaves the caller's vector as it was, never
// half changed.
bool UIContentVector2(ContentValues& values, const ContentProperty& property, const char* key, Vector2f& out)
{
    float numbers[2] = {out.x, out.y};
    if (!values.OptionNumbers(property, key, numbers, 2, false))
        return false;
    if (!std::isfinite(numbers[0]) || !std::isfinite(numbers[1]))
        return values.Fail(property.line, std::string(key) + " is finite");
    out = Vector2f(numbers[0], numbers[1]);
    return true;
}

// Reads one number straight into the caller's field, which keeps its default when the option is
// absent. The finite check looks at the result, so it covers a kept default as well as a number
// just read.
bool UIContentNumber(ContentValues& values, const ContentProperty& property, const char* key, float& out)
{
    if (!values.OptionNumbers(property, key, &out, 1, false))
        return false;
    if (!std::isfinite(out))
        return values.Fail(property.line, std::string(key) + " is finite");
    return true;
}

constexpr int kUIContentPreloadDataClassID = 150;

// The preload data as the scene's loading reads it: the assets to load before the scene's objects.
struct StoredUIContentPreloadData
{
    std::string m_Name;
    std::vector<PPtr<Object>> m_Assets;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The transfer is given these strings, not the C++ member names, and takes the fields in
        // this order. The name must stay before the assets for the stored data to keep its layout.
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Assets, "m_Assets");
    }
};

// Finds a UI script component on one object by class name. MakeUIComponent gives each control the
// same record type, so a search by native class ID could not tell an Image from a Button. With
// several names, the component made first wins, whatever the order of the names; null means the
// object has none of them.
const ContentUIComponent* FindUIContentComponent(const std::vector<std::unique_ptr<ContentUIComponent>>& components,
                                                 const GameObject& gameObject,
                                                 std::initializer_list<const char*> classNames)
{
    for (const std::unique_ptr<ContentUIComponent>& component : components)
    {
        if (component->GetRecord().GetGameObject() != &gameObject)
            continue;
        // Compares the class name alone, without the namespace, so the names given here must be
        // the ones passed to MakeUIComponent.
        for (const char* className : classNames)
            if (component->GetClassName() == className)
                return component.get();
    }
    return nullptr;
}
}  // namespace

// Places a rect transform from its property. An option left out takes the default set here, not
// the transform's present value: anchors and pivot at the centre, position zero, size delta 100 by
// 100. The five options are all read before the first setter runs, so a bad one leaves the
// transform untouched.
bool ContentBuilder::SetRectValues(RectTransform& transform, const ContentProperty& property)
{
    Vector2f anchorMin(0.5f, 0.5f), anchorMax(0.5f, 0.5f), pivot(0.5f, 0.5f), position(0.0f, 0.0f), size(100.0f, 100.0f);
    if (!UIContentVector2(m_Values, property, "anchorMin", anchorMin) ||
        !UIContentVector2(m_Values, property, "anchorMax", anchorMax) ||
        !UIContentVector2(m_Values, property, "pivot", pivot) ||
        !UIContentVector2(m_Values, property, "position", position) ||
        !UIContentVector2(m_Values, property, "size", size))
        return false;
    transform.SetAnchorMin(anchorMin);
    transform.SetAnchorMax(anchorMax);
    transform.SetPivot(pivot);
    transform.SetSizeDelta(size);
    transform.SetAnchoredPosition(position);
    return true;
}

// Hands a property to the method that builds its component. The result and the flag are read
// together: true with handled false means the key is not a UI one and the caller may try
// elsewhere, while false means the key was known but its line was refused and the error is
// recorded.
bool ContentBuilder::AddUIComponent(GameObject& gameObject, const ContentProperty& property, bool& handled)
{
    using Adder = bool (ContentBuilder::*)(GameObject&, const ContentProperty&);
    // A new control needs a row here with its exact key. Keys are compared whole, so "toggle" does
    // not catch "toggleGroup" and the order of rows does not matter.
    static const std::pair<const char*, Adder> kAdders[] = {
        {"canvas", &ContentBuilder::AddCanvas},
        {"canvasScaler", &ContentBuilder::AddCanvasScaler},
        {"graphicRaycaster", &ContentBuilder::AddGraphicRaycaster},
        {"image", &ContentBuilder::AddImage},
        {"text", &ContentBuilder::AddText},
        {"eventSystem", &ContentBuilder::AddEventSystem},
        {"standaloneInputModule", &ContentBuilder::AddStandaloneInputModule},
        {"selectable", &ContentBuilder::AddSelectable},
        {"button", &ContentBuilder::AddButton},
        {"toggle", &ContentBuilder::AddToggle},
        {"toggleGroup", &ContentBuilder::AddToggleGroup},
        {"slider", &ContentBuilder::AddSlider},
    };
    for (const auto& [key, adder] : kAdders)
    {
        if (property.key != key)
            continue;
        // Set before the checks below, so that a line refused for want of a rect transform still
        // counts as a known key.
        handled = true;
        // Everything on a canvas is laid out by its rect transform; the event system is not on one.
        const bool onCanvas = property.key != "eventSystem" && property.key != "standaloneInputModule";
        // The object is searched at once, not when references are resolved, so its rect transform
        // must already have been added by the time the control's property is handled.
        if (onCanvas && gameObject.FindComponentByExactClassID(RectTransform::kClassID) == nullptr)
            return m_Values.Fail(property.line, "'" + property.key + "' needs a rectTransform line on its object");
        return (this->*adder)(gameObject, property);
    }
    handled = false;
    return true;
}

bool ContentBuilder::AddCanvas(GameObject& gameObject, const ContentProperty& property)
{
    // The order is read as a float because the option reader yields floats; it becomes an integer
    // only after the range and whole number checks below.
    int32_t mode = UI::kCanvasRenderOverlay;
    float order = 0.0f;
    bool pixelPerfect = false;
    if (!UIContentChoice(m_Values, property, "mode", {"overlay", "camera", "world"}, mode) ||
        !m_Values.OptionNumbers(property, "order", &order, 1, false) ||
        !UIContentYesNo(m_Values, property, "pixelPerfect", pixelPerfect))
        return false;
    // "camera" stays in the list of names although it is refused: it keeps "world" at position 2,
    // and the author gets this reason instead of a message about an unknown word.
    if (mode == UI::kCanvasRenderCamera)
        return m_Values.Fail(property.line, "a content canvas is drawn in overlay or world mode");
    if (gameObject.FindComponentByExactClassID(UI::Canvas::kClassID) != nullptr)
        return m_Values.Fail(property.line, "an object holds one canvas");
    // The limits are those of a signed 16-bit integer. An order of 1.5 fails because its floor is
    // 1, and 40000 fails the range. Writing the range as a negated test would also refuse a NaN,
    // for which both comparisons are false.
    if (!(order >= -32768.0f && order <= 32767.0f) || std::floor(order) != order)
        return m_Values.Fail(property.line, "order is a whole number from -32768 to 32767");
    // The canvas is made only after the whole line has passed, so a refused line adds nothing to
    // the object.
    UI::Canvas* canvas = Make<UI::Canvas>();
    canvas->SetStoredRenderMode(mode);
    canvas->SetSortingOrder(int32_t(order));
    canvas->SetPixelPerfectFlag(pixelPerfect);
    gameObject.AddComponentInternal(canvas);
    Keep(canvas);
    return true;
}

// Gives a graphic's object the native renderer beside its script component. Calling it again for
// the same object does nothing, so callers need not check first.
void ContentBuilder::AddCanvasRenderer(GameObject& gameObject)
{
    if (gameObject.FindComponentByExactClassID(UI::CanvasRenderer::kClassID) != nullptr)
        return;
    UI::CanvasRenderer* renderer = Make<UI::CanvasRenderer>();
    gameObject.AddComponentInternal(renderer);
    Keep(renderer);
}

// Creates the stored record of a UI library script and the typed fields that go with it, ties both
// to the object and returns the fields' holder. The holder is owned through a unique_ptr, so the
// returned reference stays good while m_UIComponents grows; the callbacks handed to ReferTo depend
// on that.
template <class Fields>
ContentUIComponentOf<Fields>& ContentBuilder::MakeUIComponent(GameObject& gameObject, const char* namespaceName,
                                                              const char* className)
{
    // Each library script is listed once. The first Button appends an entry and a second Button
    // finds it again, so both share one index. The match is on class and assembly name.
    size_t index = 0;
    while (index < m_LibraryScripts.size() &&
           (m_LibraryScripts[index].className != className || m_LibraryScripts[index].assemblyName != kUIAssemblyName))
        ++index;
    if (index == m_LibraryScripts.size())
        m_LibraryScripts.push_back(PlayerLibraryScript{kUIAssemblyName, namespaceName, className});
    ScriptComponentRecord* record = Make<ScriptComponentRecord>();
    // The script reference is a number counted up from a base: a script at index 2 gets base + 2.
    // Entries of m_LibraryScripts must therefore not be reordered or removed once a component has
    // been made.
    record->m_Script = PPtr<StoredMonoScriptClass>(kContentLibraryScriptReferenceBase + int(index));
    gameObject.AddComponentInternal(record);
    Keep(record);
    auto component = std::make_unique<ContentUIComponentOf<Fields>>(*record, index, className);
    ContentUIComponentOf<Fields>& made = *component;
    m_UIComponents.push_back(std::move(component));
    return made;
}

// Notes a link to another object to be filled in later, since the object named may not exist yet.
// The callback runs in ResolveUIReferences, so whatever it captures must live until then. The
// current scope is stored with the entry because the path is looked up only later, when
// m_CurrentScope may have moved on.
void ContentBuilder::ReferTo(const std::string& objectName, const std::string& kind, int line,
                             std::function<void(int)> assign)
{
    m_UIReferences.push_back(ContentUIReference{objectName, kind, line, std::move(assign), m_CurrentScope});
}

bool ContentBuilder::AddCanvasScaler(GameObject& gameObject, const ContentProperty& property)
{
    // Filled as a local and copied into the component at the end. That works because no callback
    // needs the address of these fields, and it means a bad option creates no component.
    StoredUICanvasScaler scaler;
    // The stored number is the name's position, so the lists must keep their order:
    // "scaleWithScreenSize" is stored as 1, and "points" further down as 3.
    if (!UIContentChoice(m_Values, property, "mode", {"constantPixelSize", "scaleWithScreenSize", "constantPhysicalSize"},
                         scaler.uiScaleMode) ||
        !UIContentNumber(m_Values, property, "scaleFactor", scaler.scaleFactor) ||
        !UIContentNumber(m_Values, property, "referencePixelsPerUnit", scaler.referencePixelsPerUnit) ||
        !UIContentVector2(m_Values, property, "referenceResolution", scaler.referenceResolution) ||
        !UIContentChoice(m_Values, property, "screenMatch", {"matchWidthOrHeight", "expand", "shrink"},
                         scaler.screenMatchMode) ||
        !UIContentNumber(m_Values, property, "match", scaler.matchWidthOrHeight) ||
        !UIContentChoice(m_Values, property, "physicalUnit", {"centimeters", "millimeters", "inches", "points", "picas"},
                         scaler.physicalUnit) ||
        !UIContentNumber(m_Values, property, "fallbackDPI", scaler.fallbackScreenDPI) ||
        !UIContentNumber(m_Values, property, "spriteDPI", scaler.defaultSpriteDPI))
        return false;
    MakeUIComponent<StoredUICanvasScaler>(gameObject, kUIContentNamespace, "CanvasScaler").fields = scaler;
    return true;
}

bool ContentBuilder::AddGraphicRaycaster(GameObject& gameObject, const ContentProperty& property)
{
    // The blocking names are stored by position too, so "2d" becomes 1 and "all" becomes 3.
    StoredUIGraphicRaycaster raycaster;
    if (!UIContentYesNo(m_Values, property, "ignoreReversed", raycaster.ignoreReversedGraphics) ||
        !UIContentChoice(m_Values, property, "blocking", {"none", "2d", "3d", "all"}, raycaster.blockingObjects) ||
        !UIContentYesNo(m_Values, property, "formerNames", raycaster.formerNames))
        return false;
    MakeUIComponent<StoredUIGraphicRaycaster>(gameObject, kUIContentNamespace, "GraphicRaycaster").fields = raycaster;
    return true;
}

// True means the object is still free for a graphic. It looks for Image and Text alike, so a text
// line after an image line on the same object is refused, and the other way round.
bool ContentBuilder::RefuseSecondGraphic(const GameObject& gameObject, const ContentProperty& property)
{
    if (FindUIContentComponent(m_UIComponents, gameObject, {"Image", "Text"}) == nullptr)
        return true;
    return m_Values.Fail(property.line, "an object holds one graphic");
}

bool ContentBuilder::AddImage(GameObject& gameObject, const ContentProperty& property)
{
    // Checked before anything is read or made, so a refused second graphic leaves neither a
    // renderer nor a component behind.
    if (!RefuseSecondGraphic(gameObject, property))
        return false;
    StoredUIImage image;
    if (!m_Values.OptionColor(property, "color", image.graphic.color, false) ||
        !UIContentYesNo(m_Values, property, "raycastTarget", image.graphic.raycastTarget) ||
        !UIContentYesNo(m_Values, property, "formerNames", image.graphic.formerNames) || !ReadImageSprite(property, image))
        return false;
    // Reached only when the colour, flags and sprite have all been read, so the renderer and the
    // image are added together or not at all.
    AddCanvasRenderer(gameObject);
    MakeUIComponent<StoredUIImage>(gameObject, kUIContentNamespace, "Image").fields = image;
    return true;
}

// "text <words> [size=n] [color=c] [align=<anchor>] [font=<font>] [raycastTarget=yes|no] [formerNames=yes]":
// the words without "=" are the text, joined by single blanks; it is set in the font, the
// built-in one without font=.
bool ContentBuilder::AddText(GameObject& gameObject, const ContentProperty& property)
{
    if (!RefuseSecondGraphic(gameObject, property))
        return false;
    StoredUIText text;
    Object* font = nullptr;
    if (!FindTextFont(property, font))
        return false;
    // Starts from the struct's own font size, so a line without size= keeps that default and still
    // passes through the check below.
    float size = float(text.fontData.fontSize);
    // For "text New game size=20" this gathers "New game": the first word gets no blank before it
    // and "size=20" is passed over. A word that contains "=" never becomes part of the text, even
    // if no option has that name.
    for (const std::string& value : property.values)
        if (value.find('=') == std::string::npos)
            text.text += (text.text.empty() ? "" : " ") + value;
    if (!m_Values.OptionNumbers(property, "size", &size, 1, false) ||
        !m_Values.OptionColor(property, "color", text.graphic.color, false) ||
        !UIContentChoice(m_Values, property, "align",
                         {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight", "lowerLeft",
                          "lowerCenter", "lowerRight"},
                         text.fontData.alignment) ||
        !UIContentYesNo(m_Values, property, "raycastTarget", text.graphic.raycastTarget) ||
        !UIContentYesNo(m_Values, property, "formerNames", text.graphic.formerNames))
        return false;
    // Checked while still a float, because the cast below would silently turn 20.5 into 20.
    if (!(size >= 1.0f && size <= kUIContentMaxFontSize) || std::floor(size) != size)
        return m_Values.Fail(property.line, "a text's size is a whole number from 1 to 300");
    text.fontData.fontSize = int32_t(size);
    // The font data carries a flag of its own; it is set from the graphic's so that the one option
    // decides for both.
    text.fontData.formerNames = text.graphic.formerNames;
    AddCanvasRenderer(gameObject);
    auto& component = MakeUIComponent<StoredUIText>(gameObject, kUIContentNamespace, "Text");
    component.fields = text;
    // A font found by name is linked at once. Without one, the built-in font is linked through a
    // deferred reference with an empty object name, since FindUIReference takes that kind from the
    // built-in assets and not from an object.
    if (font != nullptr)
        component.fields.fontData.font = PPtr<Object>(font->GetInstanceID());
    else
        ReferTo("", kUIContentReferenceBuiltinFont, property.line,
                [&component](int id) { component.fields.fontData.font = PPtr<Object>(id); });
    return true;
}

bool ContentBuilder::AddEventSystem(GameObject& gameObject, const ContentProperty& property)
{
    StoredUIEventSystem eventSystem;
    eventSystem.withBehaviour = false;
    float dragThreshold = float(eventSystem.dragThreshold);
    // Stays empty when the line names no object, in which case no reference is noted and the field
    // keeps its default.
    std::string firstSelected;
    if (!m_Values.OptionNumbers(property, "dragThreshold", &dragThreshold, 1, false) ||
        !UIContentYesNo(m_Values, property, "navigation", eventSystem.sendNavigationEvents) ||
        !m_Values.OptionWord(property, "firstSelected", firstSelected, false) ||
        !UIContentYesNo(m_Values, property, "formerNames", eventSystem.formerNames))
        return false;
    // Whole numbers up to 10000 are exact in a float, so the cast after this check loses nothing.
    if (!(dragThreshold >= 0.0f && dragThreshold <= 10000.0f) || std::floor(dragThreshold) != dragThreshold)
        return m_Values.Fail(property.line, "dragThreshold is a whole number from 0 to 10000");
    eventSystem.dragThreshold = int32_t(dragThreshold);
    auto& component = MakeUIComponent<StoredUIEventSystem>(gameObject, kUIEventSystemsNamespace, kUIEventSystemClass);
    // The plain fields are copied in first. The reference below fills firstSelected later, on the
    // component itself, as the local struct is gone by then.
    component.fields = eventSystem;
    if (!firstSelected.empty())
        ReferTo(firstSelected, kUIContentReferenceGameObject, property.line,
                [&component](int id) { component.fields.firstSelected = PPtr<GameObject>(id); });
    return true;
}

bool ContentBuilder::AddStandaloneInputModule(GameObject& gameObject, const ContentProperty& property)
{
    StoredUIStandaloneInputModule module;
    // Set on the local before it is copied into the component, as in AddEventSystem; no option of
    // the line can change it.
    module.withBehaviour = false;
    if (!UIContentYesNo(m_Values, property, "forceModuleActive", module.forceModuleActive) ||
        !UIContentNumber(m_Values, property, "actionsPerSecond", module.inputActionsPerSecond) ||
        !UIContentNumber(m_Values, property, "repeatDelay", module.repeatDelay) ||
        !UIContentYesNo(m_Values, property, "formerNames", module.formerNames))
        return false;
    MakeUIComponent<StoredUIStandaloneInputModule>(gameObject, kUIEventSystemsNamespace, kUIStandaloneInputModuleClass)
        .fields = module;
    return true;
}

// The selectable's options every control takes: "interactable", "transition", "navigation", the
// colour block ("normal", "highlighted", "pressed", "disabled", "multiplier", "fade"), "target"
// (the object whose graphic is tinted; the control's own graphic when absent) and "formerNames".
bool ContentBuilder::ReadSelectable(GameObject& gameObject, const ContentProperty& property,
                                    StoredUISelectableFields& selectable)
{
    // Fills the fields shared by the controls. The caller must pass the fields inside a component
    // already made, not a local copy, because the callback noted below keeps a reference to them
    // until ResolveUIReferences runs.
    std::string target;
    if (!UIContentYesNo(m_Values, property, "interactable", selectable.interactable) ||
        !UIContentChoice(m_Values, property, "transition", {"none", "colorTint", "spriteSwap", "animation"},
                         selectable.transition) ||
        !UIContentChoice(m_Values, property, "navigation", {"none", "horizontal", "vertical", "automatic", "explicit"},
                         selectable.navigation.mode) ||
        !m_Values.OptionColor(property, "normal", selectable.colors.normal, false) ||
        !m_Values.OptionColor(property, "highlighted", selectable.colors.highlighted, false) ||
        !m_Values.OptionColor(property, "pressed", selectable.colors.pressed, false) ||
        !m_Values.OptionColor(property, "disabled", selectable.colors.disabled, false) ||
        !UIContentNumber(m_Values, property, "multiplier", selectable.colors.colorMultiplier) ||
        !UIContentNumber(m_Values, property, "fade", selectable.colors.fadeDuration) ||
        !m_Values.OptionWord(property, "target", target, false) ||
        !UIContentYesNo(m_Values, property, "formerNames", selectable.formerNames))
        return false;
    // The values are checked after reading, whether they came from the line or from the defaults.
    // A multiplier of 0.5 or a fade of -1 stops here, before any reference is noted.
    if (!(selectable.colors.colorMultiplier >= 1.0f && selectable.colors.colorMultiplier <= 5.0f) ||
        !(selectable.colors.fadeDuration >= 0.0f))
        return m_Values.Fail(property.line, "a control's multiplier is from 1 to 5 and its fade not below 0");
    // Looking the graphic up later lets the image line come after the button line on the same
    // object. Without target=, the control's own object is the one named.
    ReferTo(target.empty() ? std::string(gameObject.GetName()) : target, kUIContentReferenceGraphic, property.line,
            [&selectable](int id) { selectable.targetGraphic = PPtr<Object>(id); });
    // ResolveUIReferences passes over an unresolved entry whose line is 0. This must directly
    // follow ReferTo, as back() is the entry just added. A target the author did name keeps its
    // line and is reported when it has no graphic.
    if (target.empty())
        m_UIReferences.back().line = 0;  // no graphic of its own is no fault: the control tints nothing
    return true;
}

// Adds a persistent listener for each value that starts with the key, so "onClick=" may be
// repeated on one line and the listeners keep the order of the line. It walks the values itself
// for that reason. With no such value the event stays as it was and the result is true.
bool ContentBuilder::ReadListeners(const ContentProperty& property, const char* key, StoredSerializedEvent& event)
{
    const std::string prefix = std::string(key) + "=";
    for (const std::string& value : property.values)
    {
        if (value.compare(0, prefix.size(), prefix) != 0)
            continue;
        ContentListener parsed;
        std::string cause;
        if (!ParseContentListener(value.substr(prefix.size()), parsed, cause))
            return m_Values.Fail(property.line, std::string(key) + ": " + cause);
        // The method is checked here, where the line is known, but the object that receives the
        // call is only looked up when references are resolved.
        if (!CheckListenerMethod(parsed.scriptClass, parsed, property.line))
            return false;
        StoredPersistentListener listener;
        listener.methodName = parsed.method;
        listener.mode = parsed.mode;
        listener.arguments.intArgument = parsed.intArgument;
        listener.arguments.floatArgument = parsed.floatArgument;
        listener.arguments.stringArgument = parsed.stringArgument;
        listener.arguments.m_BoolArgument = parsed.boolArgument;
        event.m_PersistentListeners.m_Listeners.push_back(listener);
        // The callback keeps the listener's index, not its address: a further push_back may move
        // the vector's storage, while the second listener remains index 1. The event itself is
        // held by reference and so must be part of a component that lives on.
        const size_t index = event.m_PersistentListeners.m_Listeners.size() - 1;
        ReferTo(parsed.objectPath, kUIContentScriptPrefix + parsed.scriptClass, property.line, [&event, index](int id) {
            event.m_PersistentListeners.m_Listeners[index].instance = PPtr<StoredScriptObjectClass>(id);
        });
    }
    return true;
}

bool ContentBuilder::AddSelectable(GameObject& gameObject, const ContentProperty& property)
{
    // Made before its options are read, unlike the image or the scaler, because ReadSelectable
    // notes a callback into these very fields.
    auto& component = MakeUIComponent<StoredUISelectableFields>(gameObject, kUIContentNamespace, "Selectable");
    return ReadSelectable(gameObject, property, component.fields);
}

// "button [<selectable options>] [onClick=<object>.<script class>.<method> ...]".
bool ContentBuilder::AddButton(GameObject& gameObject, const ContentProperty& property)
{
    // The component comes first here too, since both the tint target and the listeners refer to
    // its fields later. The listeners are read only if the selectable options passed.
    auto& component = MakeUIComponent<StoredUIButton>(gameObject, kUIContentNamespace, "Button");
    return ReadSelectable(gameObject, property, component.fields.selectable) &&
           ReadListeners(property, "onClick", component.fields.onClick);
}

// "toggle [<selectable options>] [isOn=yes|no] [checkTransition=none|fade] [checkmark=<object>]
// [group=<object>] [onValueChanged=<object>.<script class>.<method> ...]".
bool ContentBuilder::AddToggle(GameObject& gameObject, const ContentProperty& property)
{
    auto& component = MakeUIComponent<StoredUIToggle>(gameObject, kUIContentNamespace, "Toggle");
    // An alias of the component's fields, not a copy; the callbacks below write through it after
    // this method has returned.
    StoredUIToggle& toggle = component.fields;
    std::string checkmark, group;
    if (!ReadSelectable(gameObject, property, toggle.selectable) ||
        !UIContentYesNo(m_Values, property, "isOn", toggle.isOn) ||
        !UIContentChoice(m_Values, property, "checkTransition", {"none", "fade"}, toggle.checkTransition) ||
        !m_Values.OptionWord(property, "checkmark", checkmark, false) || !m_Values.OptionWord(property, "group", group, false) ||
        !ReadListeners(property, "onValueChanged", toggle.onValueChanged))
        return false;
    // Both links are optional, but a name that is given must resolve: the line number goes along,
    // so a checkmark object without an Image or Text fails the build of the content with a
    // message.
    if (!checkmark.empty())
        ReferTo(checkmark, kUIContentReferenceGraphic, property.line,
                [&toggle](int id) { toggle.checkGraphic = PPtr<Object>(id); });
    if (!group.empty())
        ReferTo(group, kUIContentReferenceToggleGroup, property.line, [&toggle](int id) { toggle.group = PPtr<Object>(id); });
    return true;
}

// "slider [<selectable options>] [fill=<object>] [handle=<object>]
// [direction=leftToRight|rightToLeft|bottomToTop|topToBottom] [min=<n>] [max=<n>] [wholeNumbers=yes|no]
// [value=<n>] [onValueChanged=<object>.<script class>.<method> ...]"; fill and handle name the
// objects whose rect transforms the slider moves.
bool ContentBuilder::AddSlider(GameObject& gameObject, const ContentProperty& property)
{
    auto& component = MakeUIComponent<StoredUISlider>(gameObject, kUIContentNamespace, "Slider");
    // As with the toggle, this refers to the fields in the component, which the two rect callbacks
    // fill later.
    StoredUISlider& slider = component.fields;
    std::string fill, handle;
    if (!ReadSelectable(gameObject, property, slider.selectable) || !m_Values.OptionWord(property, "fill", fill, false) ||
        !m_Values.OptionWord(property, "handle", handle, false) ||
        !UIContentChoice(m_Values, property, "direction", {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"},
                         slider.direction) ||
        !UIContentNumber(m_Values, property, "min", slider.minValue) ||
        !UIContentNumber(m_Values, property, "max", slider.maxValue) ||
        !UIContentYesNo(m_Values, property, "wholeNumbers", slider.wholeNumbers) ||
        !UIContentNumber(m_Values, property, "value", slider.value) ||
        !ReadListeners(property, "onValueChanged", slider.onValueChanged))
        return false;
    // The kind asks for the object's rect transform, so the stored link is to that component and
    // not to the object or its graphic.
    if (!fill.empty())
        ReferTo(fill, kUIContentReferenceRectTransform, property.line,
                [&slider](int id) { slider.fillRect = PPtr<Object>(id); });
    if (!handle.empty())
        ReferTo(handle, kUIContentReferenceRectTransform, property.line,
                [&slider](int id) { slider.handleRect = PPtr<Object>(id); });
    return true;
}

bool ContentBuilder::AddToggleGroup(GameObject& gameObject, const ContentProperty& property)
{
    // A toggle can name this group from an earlier line as well, because its link is resolved by
    // class name only after the components exist.
    auto& component = MakeUIComponent<StoredUIToggleGroup>(gameObject, kUIContentNamespace, "ToggleGroup");
    return UIContentYesNo(m_Values, property, "allowAllOff", component.fields.allowAllOff);
}

// Turns a noted reference into an instance ID, with 0 for not found. A missing object and an
// object without the wanted component both give 0, so the caller cannot tell them apart.
int ContentBuilder::FindUIReference(const ContentUIReference& reference) const
{
    // Handled before the path lookup because this kind has no object name. The first font among
    // the built-in assets is taken.
    if (reference.kind == kUIContentReferenceBuiltinFont)
    {
        for (const auto& [asset, localFileID] : m_BuiltinAssets)
            if (asset->GetClassID() == TextRenderingPrivate::Font::kClassID)
                return asset->GetInstanceID();
        return 0;
    }
    GameObject* gameObject = FindObjectByPath(reference.objectName, reference.scope);
    if (gameObject == nullptr)
        return 0;
    if (reference.kind == kUIContentReferenceGameObject)
        return gameObject->GetInstanceID();
    if (reference.kind == kUIContentReferenceRectTransform)
    {
        Component* rect = gameObject->FindComponentByExactClassID(RectTransform::kClassID);
        return rect != nullptr ? rect->GetInstanceID() : 0;
    }
    if (reference.kind == kUIContentReferenceGraphic || reference.kind == kUIContentReferenceToggleGroup)
    {
        // A graphic is an Image or a Text, whichever the object holds; RefuseSecondGraphic keeps
        // AddImage and AddText from giving it both.
        const bool graphic = reference.kind == kUIContentReferenceGraphic;
        const ContentUIComponent* component = graphic ? FindUIContentComponent(m_UIComponents, *gameObject, {"Image", "Text"})
                                                      : FindUIContentComponent(m_UIComponents, *gameObject, {"ToggleGroup"});
        return component != nullptr ? component->GetRecord().GetInstanceID() : 0;
    }
    // What is left is taken to be a script kind, and its prefix is cut off by length:
    // "script:Door" gives "Door". A new kind must be handled above this line, or its name would be
    // cut in the same way.
    Component* script = FindScriptComponent(*gameObject, reference.kind.substr(std::strlen(kUIContentScriptPrefix)));
    return script != nullptr ? script->GetInstanceID() : 0;
}

// Fills the noted links and stops at the first one that fails. It has to run after the objects and
// components they name have been made, and while m_UIComponents still owns the fields the
// callbacks write to.
bool ContentBuilder::ResolveUIReferences()
{
    for (const ContentUIReference& reference : m_UIReferences)
    {
        const int instanceID = FindUIReference(reference);
        // An ID of 0 is never assigned, so an optional link that finds nothing leaves the field at
        // its default.
        if (instanceID != 0)
            reference.assign(instanceID);
        else if (reference.line != 0)
            return m_Values.Fail(reference.line, "'" + reference.objectName + "' has no " + reference.kind);
    }
    return true;
}

// One Text component is enough, including one set in a font of its own, as the test looks only at
// the class name.
bool ContentBuilder::NeedsBuiltinFontPreload() const
{
    for (const std::unique_ptr<ContentUIComponent>& component : m_UIComponents)
        if (component->GetClassName() == "Text")
            return true;
    return false;
}

// Writes the list of assets to load ahead of the scene: the built-in font when a text needs it,
// then the objects shared by prefabs. If NeedsPreloadData says no, no preload object is written at
// all, not even an empty one.
void ContentBuilder::WriteUIPreloadData(SerializedFileBuilder& sharedAssets) const
{
    if (!NeedsPreloadData())
        return;
    StoredUIContentPreloadData preloadData;
    for (const auto& [asset, localFileID] : m_BuiltinAssets)
        if (NeedsBuiltinFontPreload() && asset->GetClassID() == TextRenderingPrivate::Font::kClassID)
            preloadData.m_Assets.push_back(PPtr<Object>(asset->GetInstanceID()));
    for (Object* object : PrefabSharedObjects())
        preloadData.m_Assets.push_back(PPtr<Object>(object->GetInstanceID()));
    sharedAssets.AddValue(1, kUIContentPreloadDataClassID, preloadData, "PreloadData");
}
