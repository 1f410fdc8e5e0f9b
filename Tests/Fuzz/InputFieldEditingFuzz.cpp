// Links: EngineBindings ShellInterface Host UIEventsControls UIGraphicsLayout UIBase TextCanvasGUI MeshesRenderers TexturesImages ShaderAssets Mono SceneGraph ObjectModel AssetLoading CoreServices EngineAPI Xelcor
// Typed text is outside input: the bytes are decoded into a sequence of edits on one input field
// with a DejaVu Sans text component under an overlay canvas, and after each edit the field must
// keep both caret indices within its text, typed, pasted or keyboard text must never grow the
// text past a positive character limit, and no managed exception may leave the field.
//
// The first byte sets up the field: bit 0 the device (on-screen keyboard) or a desktop platform
// (in-place editing from key events), bits 1-2 the line type, bits 3-6 the content type. Each
// later byte is an edit (its low four bits) followed by that edit's operands: a typed UTF-16 unit
// (two bytes), a key with modifiers, a clipboard text, a keyboard text, the keyboard's done or
// cancel, caret indices, content type, line type or limit changes, a text set by a script, a
// press, a drag, a frame, focus changes and a pasted string.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/KeyboardBridge.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/Support/UINativeHalves.h"
#include "Tests/Support/UIStandaloneWorld.h"

namespace
{
using OrvexEngine::UI::InputField;

constexpr int32_t kDevicePlatform = 8;
constexpr int32_t kDesktopPlatform = 2;
constexpr size_t kMaxTextUnits = 24;
const char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int32_t gPlatform = kDesktopPlatform;
int32_t FuzzPlatformCode() { return gPlatform; }

// The shell's keyboard: the text the user typed and its states.
struct FuzzKeyboard
{
    std::string text;
    bool active = false, done = false, canceled = false;
};
FuzzKeyboard gKeyboard;

void InstallFuzzKeyboard()
{
    ShellCallbacks& callbacks = GetShellCallbacks();
    callbacks.keyboardCreate = [](uint32_t, int32_t, bool, bool, int32_t, const char* text, const char*) {
        gKeyboard = FuzzKeyboard{text != nullptr ? text : ""};
    };
    callbacks.keyboardShow = [] { gKeyboard.active = true; };
    callbacks.keyboardHide = [] { gKeyboard.active = false; };
    callbacks.keyboardSetText = [](const char* text) { gKeyboard.text = text != nullptr ? text : ""; };
    callbacks.keyboardGetText = [] { return gKeyboard.text; };
    callbacks.keyboardIsActive = [] { return gKeyboard.active; };
    callbacks.keyboardIsDone = [] { return gKeyboard.done; };
    callbacks.keyboardWasCanceled = [] { return gKeyboard.canceled; };
    callbacks.keyboardSetInputHidden = [](bool) {};
    InstallScriptingShellServices();
}

// The bytes of one input, read front to back; past the end every read is 0.
class EditReader
{
public:
    EditReader(const uint8_t* data, size_t size) : m_Data(data), m_End(data + size) {}
    bool More() const { return m_Data < m_End; }
    uint8_t Byte() { return m_Data < m_End ? *m_Data++ : 0; }
    uint16_t Unit() { return uint16_t(Byte() | (Byte() << 8)); }
    int16_t Signed() { return int16_t(Unit()); }
    std::u16string Units()
    {
        const size_t count = Byte() % (kMaxTextUnits + 1);
        std::u16string units;
        for (size_t i = 0; i < count && More(); ++i)
            units.push_back(char16_t(Unit()));
        return units;
    }

private:
    const uint8_t* m_Data;
    const uint8_t* m_End;
};

// The keys with their own handling, then a few that take the character path.
constexpr uint16_t kKeys[] = {8, 127, 278, 279, 97, 99, 118, 120, 276, 275, 273, 274, 13, 271, 27, 0, 32, 9};

struct FuzzWorld
{
    GameObject* canvas = nullptr;
    OrvexEngine::EventSystems::EventSystem* events = nullptr;
    InputField* field = nullptr;
    OrvexEngine::UI::Text* text = nullptr;
};

TextRenderingPrivate::Font* DejaVuFont()
{
    using TextRenderingPrivate::Font;
    static PPtr<Font> kept;
    if (Font* existing = kept)
        return existing;
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->Reset();
    font->SetName("DejaVu Sans");
    font->m_FontSize = 16;
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::ifstream file(kFontPath, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
    font->m_ConvertCase = Font::kDynamicFontCase;
    font->m_FontNames = {"DejaVu Sans"};
    font->m_Texture = texture;
    font->AfterLoad(1);
    kept = font;
    return font;
}

template <typename T>
T* AddManaged(GameObject& object, XelcorClass* klass)
{
    return reinterpret_cast<T*>(AddComponentByManagedType(object, ScriptingClassGetReflectionType(klass)));
}

GameObject* MakeChild(const char* name, GameObject& parent)
{
    GameObject* child = CreateGameObject(name, {"RectTransform"});
    static_cast<Transform*>(child->GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()), kTransformKeepLocalValues);
    auto* rect = static_cast<RectTransform*>(child->GetTransform());
    rect->SetSizeDelta(Vector2f(80.0f, 40.0f));
    return child;
}

FuzzWorld MakeWorld(uint8_t setup)
{
    FuzzWorld world;
    world.canvas = MakeUIStandaloneOverlayCanvas();
    GameObject* eventsObject = MakeChild("events", *world.canvas);
    world.events = AddManaged<OrvexEngine::EventSystems::EventSystem>(*eventsObject, OrvexEngine::EventSystems::EventSystem::Class());
    GameObject* fieldObject = MakeChild("field", *world.canvas);
    GameObject* label = MakeChild("label", *fieldObject);
    world.text = AddManaged<OrvexEngine::UI::Text>(*label, OrvexEngine::UI::Text::Class());
    world.text->set_font(reinterpret_cast<OrvexEngine::Font*>(GetOrCreateManagedWrapper(DejaVuFont())));
    fieldObject->SetActive(false);
    world.field = AddManaged<InputField>(*fieldObject, InputField::Class());
    world.field->set_textComponent(world.text);
    fieldObject->SetActive(true);
    world.field->set_lineType(InputField::LineType((setup >> 1) % 3));
    world.field->set_contentType(InputField::ContentType((setup >> 3) % 10));
    return world;
}

void Frame(FuzzWorld& world)
{
    AppKeyboardStep();
    RunUIStandaloneFrame(*world.canvas);
}

void KeyDown(FuzzWorld& world, uint16_t keyCode, char16_t character, int32_t modifiers)
{
    InputEvent event(0);
    event.type = InputEvent::kKeyDown;
    event.keyCode = keyCode;
    event.character = character;
    event.modifiers = modifiers;
    GetGUIEventManager().QueueEvent(event);
    world.field->OnUpdateSelected(OrvexEngine::EventSystems::BaseEventData::New(world.events));
}

OrvexEngine::EventSystems::PointerEventData* PointerAt(FuzzWorld& world, EditReader& reader)
{
    auto* data = OrvexEngine::EventSystems::PointerEventData::New(world.events);
    data->set_button(OrvexEngine::EventSystems::InputButton::Left);
    data->set_position(OrvexEngine::Vector2{float(reader.Signed()) / 4.0f, float(reader.Signed()) / 4.0f});
    return data;
}

System::String* Managed(const std::u16string& units) { return System::String::New(units); }

// Edits that take text from the user; only these are held to the limit.
enum class Growth
{
    None,
    Typed,
};

Growth ApplyEdit(FuzzWorld& world, uint8_t edit, EditReader& reader)
{
    InputField* field = world.field;
    switch (edit & 15)
    {
    case 0:
        KeyDown(world, 0, char16_t(reader.Unit()), 0);
        return Growth::Typed;
    case 1:
    {
        const uint16_t key = kKeys[reader.Byte() % std::size(kKeys)];
        const uint8_t modifiers = reader.Byte();
        KeyDown(world, key, char16_t(reader.Unit()), modifiers & 15);
        return Growth::Typed;
    }
    case 2:
        OrvexEngine::GUIUtility::set_systemCopyBuffer(Managed(reader.Units()));
        return Growth::None;
    case 3:
        gKeyboard.text = System::String::ToUtf8(Managed(reader.Units()));
        return Growth::Typed;
    case 4:
        gKeyboard.done = true;
        gKeyboard.canceled = (reader.Byte() & 1) != 0;
        gKeyboard.active = false;
        return Growth::Typed;
    case 5:
        field->set_selectionAnchorPosition(reader.Signed());
        field->set_selectionFocusPosition(reader.Signed());
        return Growth::None;
    case 6:
        // Past the last content type and the last validation too: a script may cast any number.
        field->set_contentType(InputField::ContentType(reader.Byte() % 12));
        if ((edit & 16) != 0)
            field->set_characterValidation(InputField::CharacterValidation(reader.Byte() % 8));
        return Growth::None;
    case 7:
        field->set_lineType(InputField::LineType(reader.Byte() % 3));
        return Growth::None;
    case 8:
        field->set_characterLimit(int8_t(reader.Byte()));
        return Growth::None;
    case 9:
        field->set_text(Managed(reader.Units()));
        return Growth::Typed;
    case 10:
        field->OnPointerDown(PointerAt(world, reader));
        return Growth::None;
    case 11:
    {
        auto* pointer = PointerAt(world, reader);
        field->OnBeginDrag(pointer);
        field->OnDrag(pointer);
        if ((edit & 16) != 0)
            field->OnEndDrag(pointer);
        return Growth::None;
    }
    case 12:
    case 13:
        Frame(world);
        return Growth::Typed;
    case 14:
        if ((edit & 16) != 0)
            field->DeactivateInputField();
        else
            field->OnSelect(OrvexEngine::EventSystems::BaseEventData::New(world.events));
        return Growth::None;
    default:
        field->Append(Managed(reader.Units()));
        return Growth::Typed;
    }
}

void CheckField(InputField* field, int32_t lengthBefore, Growth growth)
{
    const int32_t length = field->get_text() != nullptr ? field->get_text()->get_Length() : -1;
    if (length < 0)
        std::abort();
    if (field->m_CaretPosition < 0 || field->m_CaretPosition > length || field->m_CaretSelectPosition < 0 ||
        field->m_CaretSelectPosition > length)
        std::abort();
    const int32_t limit = field->get_characterLimit();
    if (growth == Growth::Typed && limit > 0 && length > lengthBefore && length > limit)
        std::abort();
}

// The field's and the text's native halves go with the world (UINativeHalves.h).
void ReleaseNativeHalves(FuzzWorld& world)
{
    ReleaseInputFieldNativeHalves(*world.field);
    DisposeTextGenerators(*world.text);
}

void TearDownWorld(FuzzWorld& world)
{
    // A coroutine still waiting when its behaviour is destroyed keeps its frame: stop them first.
    world.field->StopAllCoroutines();
    KeyboardRelease();
    DestroyObjectImmediate(world.canvas, true);
    ReleaseNativeHalves(world);
    GetGUIEventManager().Clear();
    OrvexEngine::UI::ResetUIStatics();
    xelcor_api_gc_collect(0);
    xelcor::RunPendingFinalizers();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartQuietRuntimeForFuzzing();
    StartStandaloneScripting("InputFieldEditingFuzz", OrvexEngine::UI::kUIImageName, {}, &RegisterUIStandaloneClasses,
                             &RegisterUIAssembly);
    // Scripts ask the platform through this call; this registration replaces the engine's.
    xelcor::AddInternalCall("OrvexEngine.Application::get_platform", reinterpret_cast<const void*>(&FuzzPlatformCode));
    StartUIStandaloneManagers();
    InstallFuzzKeyboard();
    GetScreenManagerIPhone().UpdateScreenSize(320, 240, 3);
    if (UI::GetCanvasManagerPtr() == nullptr)
        UI::CreateCanvasManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    EditReader reader(data + 1, size - 1);
    gPlatform = (data[0] & 1) != 0 ? kDevicePlatform : kDesktopPlatform;
    gKeyboard = FuzzKeyboard{};
    FuzzWorld world = MakeWorld(data[0]);
    try
    {
        world.field->OnSelect(OrvexEngine::EventSystems::BaseEventData::New(world.events));
        Frame(world);
        for (int edits = 0; reader.More() && edits < 256; ++edits)
        {
            const int32_t lengthBefore = world.field->get_text()->get_Length();
            const Growth growth = ApplyEdit(world, reader.Byte(), reader);
            CheckField(world.field, lengthBefore, growth);
        }
        Frame(world);
        CheckField(world.field, world.field->get_text()->get_Length(), Growth::None);
    }
    catch (const xelcor::ManagedException&)
    {
        std::abort();
    }
    TearDownWorld(world);
    return 0;
}
