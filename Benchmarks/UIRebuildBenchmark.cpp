// The UI's frame rebuild: 1,000 sliced images and 1,000 twelve-character texts on one overlay
// canvas, every colour and every string changed each frame, through the registry's
// PerformUpdate (raised as the engine raises it), against a plain C++ loop that writes the same
// number of quad vertices (position, colour, uv) into a preallocated buffer and copies it once.
// Target: within 4x. The collector's allocated bytes per frame after warm-up are reported (the
// target is none).
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include "Benchmarks/UIBenchmarkStart.h"

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// Counts the images and the texts separately, so the canvas holds 2,000 elements.
constexpr int kElementCount = 1000;

// The cast is unchecked. It holds because the class handed to AddComponentByManagedType is T's
// own, so T must be the C++ type of a registered managed component.
template <typename T>
T* AddManaged(GameObject& gameObject)
{
    return reinterpret_cast<T*>(AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(T::Class())));
}

struct ManagedPair
{
    System::String* first;
    System::String* second;
};

// The scene and the managed objects it changes; the managed references live in static storage,
// which the collector scans.
struct UIScene
{
    // The order matters. Scripting and the time manager come up before any component exists,
    // MakeChild reads canvas, and MakeImage and MakeText read s_Sprite and s_Font, so those are
    // made before the loop that fills the arrays.
    UIScene()
    {
        StartStandaloneScripting("UIRebuildBenchmark", OrvexEngine::UI::kUIImageName, {}, &RegisterUIBenchmarkClasses,
                                 &RegisterUIAssembly);
        auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        SetManagerInContext(kTimeManager, time);
        MakeCanvas();
        MakeSprite();
        MakeFont();
        s_Images = System::SZArray<OrvexEngine::UI::Image*>::New(kElementCount);
        s_Texts = System::SZArray<OrvexEngine::UI::Text*>::New(kElementCount);
        // Two strings per text, at 2 * i and 2 * i + 1, are made up front, so a timed frame
        // switches between existing strings and creates none of its own here.
        s_Strings = System::SZArray<System::String*>::New(2 * kElementCount);
        for (int i = 0; i < kElementCount; ++i)
        {
            s_Images->Set(i, MakeImage(i));
            s_Texts->Set(i, MakeText(i));
            s_Strings->Set(2 * i, System::String::FromUtf8(TwelveCharacters(i, 'a').c_str()));
            s_Strings->Set(2 * i + 1, System::String::FromUtf8(TwelveCharacters(i, 'A').c_str()));
        }
    }

    static std::string TwelveCharacters(int i, char base)
    {
        std::string text = "Item " + std::to_string(100000 + i) + " ";
        // Replaces the trailing space instead of appending: 5 characters of "Item ", 6 digits and
        // this letter make 12. For i = 27 and base 'a', 27 % 26 = 1 gives "Item 100027b"; base 'A'
        // gives "Item 100027B". Starting at 100000 keeps the number six digits long for every
        // element.
        text.back() = char(base + i % 26);
        return text.substr(0, 12);
    }

    void MakeCanvas()
    {
        canvas = CreateGameObject("Canvas", {"RectTransform"});
        // Inactive while the component is added and its render mode stored, so that activation
        // finds the overlay mode already in place.
        canvas->SetActive(false);
        auto* native = static_cast<UI::Canvas*>(AddComponent(*canvas, UI::Canvas::kClassID, nullptr));
        native->SetStoredRenderMode(UI::kCanvasRenderOverlay);
        canvas->SetActive(true);
    }

    void MakeSprite()
    {
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        auto* sprite = static_cast<::Sprite*>(Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        sprite->SetRect(Rectf(0, 0, 32, 32));
        // A border of 8 on each side of the 32 by 32 rect leaves a 16 by 16 centre, so none of the
        // nine slices is empty in the sprite.
        sprite->SetBorder(Vector4f(8, 8, 8, 8));
        sprite->EditRenderData().texture = PPtr<Texture2D>(texture);
        s_Sprite = reinterpret_cast<OrvexEngine::Sprite*>(GetOrCreateManagedWrapper(sprite));
    }

    void MakeFont()
    {
        using TextRenderingPrivate::Font;
        auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        font->m_FontSize = 16;
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        // The extra parentheses around the first argument keep this line from being parsed as a
        // function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_Texture = texture;
        // Runs last, once the font data, character case, names and texture it may use are filled
        // in.
        font->AfterLoad(1);
        s_Font = reinterpret_cast<OrvexEngine::Font*>(GetOrCreateManagedWrapper(font));
    }

    // Needs canvas to exist. The object is parented first with its local values kept, and only
    // then placed and sized, so the position and size are set relative to the canvas.
    GameObject& MakeChild(const char* name, float x, float y, float width, float height)
    {
        GameObject* object = CreateGameObject(name, {"RectTransform"});
        static_cast<Transform*>(object->GetTransform())
            ->SetParent(static_cast<Transform*>(canvas->GetTransform()), kTransformKeepLocalValues);
        auto* rect = reinterpret_cast<OrvexEngine::RectTransform*>(GetOrCreateManagedWrapper(object->GetTransform()));
        rect->set_anchoredPosition(OrvexEngine::Vector2{x, y});
        rect->set_sizeDelta(OrvexEngine::Vector2{width, height});
        return *object;
    }

    OrvexEngine::UI::Image* MakeImage(int i)
    {
        // Lays the images out in 40 columns and 25 rows of 30 by 25 cells: i = 41 is column 1, row
        // 1, at (30, 25). At 28 by 20 an image stays inside its cell.
        auto* image = AddManaged<OrvexEngine::UI::Image>(MakeChild("Image", float(i % 40) * 30.0f, float(i / 40) * 25.0f, 28, 20));
        image->set_sprite(s_Sprite);
        image->set_type(OrvexEngine::UI::Image::Type::Sliced);
        return image;
    }

    OrvexEngine::UI::Text* MakeText(int i)
    {
        // Uses 20 columns and 50 rows, so i = 41 is column 1, row 2, at (60, 28). The 120 by 20
        // rects are larger than the 60 by 14 steps, so neighbouring rects overlap.
        auto* text = AddManaged<OrvexEngine::UI::Text>(MakeChild("Text", float(i % 20) * 60.0f, float(i / 20) * 14.0f, 120, 20));
        text->set_font(s_Font);
        text->set_fontSize(12);
        return text;
    }

    // Every colour and every string changed, then the frame's rebuild.
    void ChangeAndRebuild(int frame)
    {
        // Even frames give red 0 and green 1 with the lower-case string, odd frames the reverse
        // with the upper-case one. Callers pass consecutive numbers so that every set differs from
        // the value held; frame must not be negative, since it also picks the string index.
        const float shade = float(frame % 2);
        for (int i = 0; i < kElementCount; ++i)
        {
            s_Images->Get(i)->set_color(OrvexEngine::Color{shade, 1.0f - shade, 0.5f, 1.0f});
            s_Texts->Get(i)->set_text(s_Strings->Get(2 * i + frame % 2));
        }
        OrvexEngine::Canvas::SendWillRenderCanvases();
    }

    // The vertices the last rebuild wrote, summed as the shared helper held them per element.
    static int32_t RebuiltVerticesPerFrame() { return s_LastFrameVertices; }

    GameObject* canvas = nullptr;
    static inline System::SZArray<OrvexEngine::UI::Image*>* s_Images = nullptr;
    static inline System::SZArray<OrvexEngine::UI::Text*>* s_Texts = nullptr;
    static inline System::SZArray<System::String*>* s_Strings = nullptr;
    static inline OrvexEngine::Sprite* s_Sprite = nullptr;
    static inline OrvexEngine::Font* s_Font = nullptr;
    static inline int32_t s_LastFrameVertices = 0;
};

UIScene& Scene()
{
    // Built on the first call and then shared by both benchmarks. Each calls Scene() before its
    // timing loop, so the set-up is never part of a measured frame.
    static UIScene scene;
    return scene;
}

// The vertices one frame's rebuild produces: a sliced image's nine quads, a text's glyph quads.
int32_t VerticesOfOneFrame()
{
    int32_t vertices = 0;
    // An image counts 9 * 4 = 36 vertices. The last quad in a text generator's list is left out:
    // 52 vertices give 52 / 4 - 1 = 12 quads, or 48 vertices, making 84 with the image. The lists
    // are filled by a rebuild, so one must have run before.
    for (int i = 0; i < kElementCount; ++i)
        vertices += 36 + 4 * (UIScene::s_Texts->Get(i)->get_cachedTextGenerator()->get_verts()->get_Count() / 4 - 1);
    return vertices;
}

// True only if the graphic queue has drained and no image or text still has its vertices marked
// dirty. It runs inside the timed loop, so its scan is part of the reported time.
bool EveryElementRebuilt()
{
    auto* registry = OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
    if (registry->m_GraphicRebuildQueue->get_Count() != 0)
        return false;
    for (int i = 0; i < kElementCount; ++i)
        if (UIScene::s_Images->Get(i)->m_VertsDirty || UIScene::s_Texts->Get(i)->m_VertsDirty)
            return false;
    return true;
}

void BM_UIPerformUpdate(benchmark::State& state)
{
    UIScene& scene = Scene();
    int frame = 0;
    // Four frames use both colours and both strings twice before the byte count starts, which
    // keeps first-use allocations out of the result. The frame number carries on into the timed
    // loop, so the alternation is unbroken.
    for (int warmUp = 0; warmUp < 4; ++warmUp)
        scene.ChangeAndRebuild(frame++);
    const size_t bytesBefore = GC_get_total_bytes();
    int64_t frames = 0;
    for (auto _ : state)
    {
        scene.ChangeAndRebuild(frame++);
        if (!EveryElementRebuilt())
        {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("a timed frame left elements unrebuilt");
            break;
        }
        ++frames;
    }
    // The collector's total only grows, even when memory is reclaimed, so the difference includes
    // garbage already collected. It is taken before VerticesOfOneFrame, whose own calls therefore
    // stay out of it.
    const size_t allocated = GC_get_total_bytes() - bytesBefore;
    state.counters["vertices"] = double(VerticesOfOneFrame());
    // The guard covers a run whose first timed frame failed, where frames is still 0.
    state.counters["managed_bytes_per_frame"] = frames > 0 ? double(allocated) / double(frames) : 0.0;
}
BENCHMARK(BM_UIPerformUpdate)->Unit(benchmark::kMillisecond);

struct PlainVertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

// The same vertex count written quad by quad into a preallocated buffer, then copied once.
void BM_PlainQuadWrite(benchmark::State& state)
{
    // VerticesOfOneFrame reads the text generators, so a rebuild has to come first, even when a
    // filter runs this benchmark alone.
    Scene().ChangeAndRebuild(0);
    const int32_t vertexCount = VerticesOfOneFrame();
    std::vector<PlainVertex> written(static_cast<size_t>(vertexCount));
    std::vector<PlainVertex> copied(static_cast<size_t>(vertexCount));
    uint8_t shade = 0;
    for (auto _ : state)
    {
        // Flips between 0 and 255, so the check after the copy can tell this pass's data from the
        // last one's.
        shade ^= 0xFF;
        // Steps by whole quads. The count is a sum of multiples of 4, so no vertex is left over
        // and the last one is written on every pass.
        for (int32_t i = 0; i + 3 < vertexCount; i += 4)
        {
            // Spreads the quads over rows: i = 1204 gives x = 4, y = 1.
            const float x = float(i % 1200), y = float(i / 1200);
            written[size_t(i)] = {x, y, 0, shade, 0, 128, 255, 0, 0};
            written[size_t(i + 1)] = {x, y + 10, 0, shade, 0, 128, 255, 0, 1};
            written[size_t(i + 2)] = {x + 10, y + 10, 0, shade, 0, 128, 255, 1, 1};
            written[size_t(i + 3)] = {x + 10, y, 0, shade, 0, 128, 255, 1, 0};
        }
        std::memcpy(copied.data(), written.data(), written.size() * sizeof(PlainVertex));
        benchmark::DoNotOptimize(copied.data());
        if (copied[size_t(vertexCount - 1)].r != shade)
        {
            state.SkipWithError("the copy missed the last quad");
            break;
        }
    }
    state.counters["vertices"] = double(vertexCount);
}
BENCHMARK(BM_PlainQuadWrite)->Unit(benchmark::kMillisecond);
}  // namespace
// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
