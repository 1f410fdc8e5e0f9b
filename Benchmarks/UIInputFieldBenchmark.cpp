// Typing into an input field: 10,000 digits typed one per frame into a single-line Integer
// field without a limit, each frame its key event (validation and insertion), the label
// refresh with the visible window, and the canvas rebuild with the caret geometry; against a
// plain loop that runs the same validation on the same text, appends to a std::u16string and
// lays out the same visible window with the text generator once per frame. Target: within 2x.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/UIStandaloneWorld.h"

namespace
{
using OrvexEngine::UI::InputField;

constexpr int kTypedCharacters = 10000;
// A desktop platform: no on-screen keyboard, so typing comes from key events.
int32_t DesktopPlatformCode() { return 2; }

template <typename T>
T* AddManaged(GameObject& gameObject)
{
    return reinterpret_cast<T*>(AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(T::Class())));
}

// The focused field on an overlay canvas; the managed references live in static storage, which
// the collector scans.
struct TypingScene
{
    TypingScene()
    {
        StartStandaloneScripting("UIInputFieldBenchmark", OrvexEngine::UI::kUIImageName, {}, &RegisterUIStandaloneClasses,
                                 &RegisterUIAssembly);
        xelcor::AddInternalCall("OrvexEngine.Application::get_platform", reinterpret_cast<const void*>(&DesktopPlatformCode));
        StartUIStandaloneManagers();
        if (UI::GetCanvasManagerPtr() == nullptr)
            UI::CreateCanvasManager();
        canvas = MakeUIStandaloneOverlayCanvas();
        s_Events = AddManaged<OrvexEngine::EventSystems::EventSystem>(MakeChild("events", *canvas, 10, 10));
        GameObject& fieldObject = MakeChild("field", *canvas, 160, 30);
        s_Text = AddManaged<OrvexEngine::UI::Text>(MakeChild("label", fieldObject, 160, 30));
        s_Text->set_font(MakeFont());
        s_Text->set_fontSize(16);
        fieldObject.SetActive(false);
        s_Field = AddManaged<InputField>(fieldObject);
        s_Field->set_textComponent(s_Text);
        fieldObject.SetActive(true);
        s_Field->set_contentType(InputField::ContentType::IntegerNumber);
        s_Field->set_characterLimit(0);
        s_Field->set_caretBlinkRate(0.0f);
        s_Field->OnSelect(OrvexEngine::EventSystems::BaseEventData::New(s_Events));
        RunUIStandaloneFrame(*canvas);
        // Typed past the field's width, the window holds as many digits as fit: the plain loop
        // lays out that many.
        for (int i = 0; i < 64; ++i)
            TypeOneFrame(u'5');
        windowLength = std::max(1, s_Field->m_DrawEnd - s_Field->m_DrawStart);
    }

    static OrvexEngine::Font* MakeFont()
    {
        using TextRenderingPrivate::Font;
        auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        font->m_FontSize = 16;
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_Texture = texture;
        font->AfterLoad(1);
        return reinterpret_cast<OrvexEngine::Font*>(GetOrCreateManagedWrapper(font));
    }

    static GameObject& MakeChild(const char* name, GameObject& parent, float width, float height)
    {
        GameObject* object = CreateGameObject(name, {"RectTransform"});
        static_cast<Transform*>(object->GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()), kTransformKeepLocalValues);
        auto* rect = reinterpret_cast<OrvexEngine::RectTransform*>(GetOrCreateManagedWrapper(object->GetTransform()));
        rect->set_sizeDelta(OrvexEngine::Vector2{width, height});
        return *object;
    }

    // One frame: the digit's key event handled by the selected field, then the canvas rebuild.
    void TypeOneFrame(char16_t digit)
    {
        InputEvent event(0);
        event.type = InputEvent::kKeyDown;
        event.character = digit;
        GetGUIEventManager().QueueEvent(event);
        s_Field->OnUpdateSelected(OrvexEngine::EventSystems::BaseEventData::New(s_Events));
        OrvexEngine::Canvas::SendWillRenderCanvases();
    }

    GameObject* canvas = nullptr;
    int32_t windowLength = 1;
    static inline OrvexEngine::EventSystems::EventSystem* s_Events = nullptr;
    static inline OrvexEngine::UI::Text* s_Text = nullptr;
    static inline InputField* s_Field = nullptr;
    static inline System::String* s_Window = nullptr;
};

TypingScene& Scene()
{
    static TypingScene scene;
    return scene;
}

char16_t DigitOf(int64_t frame) { return char16_t(u'0' + frame % 10); }

void BM_TypeIntoIntegerField(benchmark::State& state)
{
    TypingScene& scene = Scene();
    InputField* field = TypingScene::s_Field;
    if (!field->get_isFocused())
    {
        state.SkipWithError("the field did not take the focus");
        return;
    }
    field->set_text(System::String::FromUtf8(""));
    int64_t typed = 0;
    for (auto _ : state)
    {
        scene.TypeOneFrame(DigitOf(typed));
        ++typed;
        if (field->get_text()->get_Length() != typed || field->get_caretPosition() != typed || field->m_DrawEnd != typed)
        {
            state.SkipWithError("a typed digit was not taken, or the window does not end at the caret");
            break;
        }
    }
    state.counters["visible_characters"] = double(field->m_DrawEnd - field->m_DrawStart);
}
BENCHMARK(BM_TypeIntoIntegerField)->Iterations(kTypedCharacters)->Unit(benchmark::kMicrosecond);

// The same validation, an append, and one layout of the same visible window per frame.
void BM_PlainTypingLoop(benchmark::State& state)
{
    const int32_t windowLength = Scene().windowLength;
    InputField* field = TypingScene::s_Field;
    OrvexEngine::UI::Text* label = TypingScene::s_Text;
    auto* generator = xelcor::New<OrvexEngine::TextGenerator>(windowLength);
    const OrvexEngine::TextGenerationSettings settings = label->GetGenerationSettings(label->get_rectTransform()->get_rect().get_size());
    std::u16string text;
    int64_t typed = 0;
    for (auto _ : state)
    {
        const size_t start = text.size() > size_t(windowLength) ? text.size() - size_t(windowLength) : 0;
        TypingScene::s_Window = System::String::New(std::u16string_view(text).substr(start));
        const char16_t accepted = field->Validate(TypingScene::s_Window, int32_t(text.size() - start), DigitOf(typed));
        if (accepted != 0)
            text.push_back(accepted);
        ++typed;
        TypingScene::s_Window = System::String::New(std::u16string_view(text).substr(text.size() > size_t(windowLength) ? text.size() - size_t(windowLength) : 0));
        generator->Populate(TypingScene::s_Window, settings);
        if (int64_t(text.size()) != typed || generator->get_characterCountVisible() == 0)
        {
            state.SkipWithError("a digit was rejected or the window was not laid out");
            break;
        }
    }
    generator->Dispose();
    state.counters["visible_characters"] = double(windowLength);
}
BENCHMARK(BM_PlainTypingLoop)->Iterations(kTypedCharacters)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
