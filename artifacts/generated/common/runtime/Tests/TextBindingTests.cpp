// Fonts and text generators as scripts see them, through the internal-call lists' own wrappers on
// managed classes declared here as the managed text API will declare them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Managed/EngineAPI/Components/FontInternalCalls.h"
#include "Managed/EngineAPI/Components/TextGeneratorInternalCalls.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace ManagedFontCalls
{
ORVEX_FONT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}
namespace ManagedTextGeneratorCalls
{
ORVEX_TEXT_GENERATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace TextBindingFixture
{
// The managed records, laid out as the engine's.
struct UICharInfoValue
{
    float x, y, charWidth;
    XELCOR_MANAGED_CLASS();
};
struct UILineInfoValue
{
    int32_t startCharIdx, height;
    float topY;
    XELCOR_MANAGED_CLASS();
};
struct TextGeneratorObject : System::Object
{
    XELCOR_MANAGED_CLASS();
    void* m_Ptr;
};
// The managed font: its texture-rebuilt notice counts the fonts it is given.
struct FontObject : OrvexEngine::Object
{
    XELCOR_MANAGED_CLASS();
    static void InvokeTextureRebuilt_Internal(FontObject* font)
    {
        ++s_Rebuilt;
        s_LastRebuilt = font;
    }
    static inline int s_Rebuilt = 0;
    static inline FontObject* s_LastRebuilt = nullptr;
};
}  // namespace TextBindingFixture

XELCOR_DEFINE_CLASS(TextBindingFixture::FontObject, "OrvexEngine.dll", "OrvexEngine", "Font", OrvexEngine::Object)
{
    c.Method<&TextBindingFixture::FontObject::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal");
}

XELCOR_DEFINE_CLASS(TextBindingFixture::UICharInfoValue, "OrvexEngine.dll", "OrvexEngine", "UICharInfo",
                    System::ValueType)
{
    using TextBindingFixture::UICharInfoValue;
    c.Field<&UICharInfoValue::x>("x");
    c.Field<&UICharInfoValue::y>("y");
    c.Field<&UICharInfoValue::charWidth>("charWidth");
}
XELCOR_DEFINE_CLASS(TextBindingFixture::UILineInfoValue, "OrvexEngine.dll", "OrvexEngine", "UILineInfo",
                    System::ValueType)
{
    using TextBindingFixture::UILineInfoValue;
    c.Field<&UILineInfoValue::startCharIdx>("startCharIdx");
    c.Field<&UILineInfoValue::height>("height");
    c.Field<&UILineInfoValue::topY>("topY");
}
XELCOR_DEFINE_CLASS(TextBindingFixture::TextGeneratorObject, "OrvexEngine.dll", "OrvexEngine", "TextGenerator",
                    System::Object)
{
    c.Field<&TextBindingFixture::TextGeneratorObject::m_Ptr>("m_Ptr");
}

namespace
{
using TextRenderingPrivate::Font;
using TextBindingFixture::TextGeneratorObject;
using TextBindingFixture::UICharInfoValue;
using TextBindingFixture::UILineInfoValue;
template <typename T>
using List = System::Collections::Generic::List<T>;

class TextBindingTest : public BindingTest
{
protected:
    TextBindingTest()
    {
        static const bool registered = [] {
            xelcor::RegisterAssembly("OrvexEngine.dll",
                                     {&UICharInfoValue::Class, &UILineInfoValue::Class, &TextGeneratorObject::Class,
                                      &TextBindingFixture::FontObject::Class});
            GetMonoManager().RebuildClassIDTables();
            RunScriptingClassCacheFillCallbacks();
            return true;
        }();
        (void)registered;
    }

    Font& NewFont(bool dynamic)
    {
        Font* font = Track(static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        font->Reset();
        font->m_FontSize = 16;
        if (!dynamic)
        {
            CharacterInfo entry;
            entry.index = 'A';
            entry.advance = 9.0f;
            font->m_CharacterRects.push_back(entry);
            font->AfterLoad(1);
            return *font;
        }
        Texture2D* texture =
            Track(static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_Texture = texture;
        font->AfterLoad(1);
        return *font;
    }

    TextGeneratorObject* NewGenerator()
    {
        auto* generator = static_cast<TextGeneratorObject*>(xelcor::NewObject(xelcor::ClassOf<TextGeneratorObject*>()));
        ManagedTextGeneratorCalls::TextGenerator_Init::Invoke(generator);
        generators.push_back(generator);
        return generator;
    }
    ~TextBindingTest() override
    {
        for (TextGeneratorObject* generator : generators)
            ManagedTextGeneratorCalls::TextGenerator_Dispose_cpp::Invoke(generator);
    }

    bool Populate(TextGeneratorObject* generator, const char* text, XelcorObject* font)
    {
        OrvexEngine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
        return ManagedTextGeneratorCalls::TextGenerator_INTERNAL_CALL_Populate_Internal_cpp::Invoke(
            generator, Text(text), font, &white, 16, 1.0f, 1.0f, 0, true, false, 10, 20, 0, 0, false, 0, 300.0f,
            200.0f, 0.0f, 1.0f, false, false);
    }

    std::vector<TextGeneratorObject*> generators;
};
}  // namespace

TEST_F(TextBindingTest, FontCallsAnswerForTheNativeFont)
{
    Font& fixed = NewFont(false);
    XelcorObject* wrapper = WrapperOf(&fixed);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ManagedFontCalls::Font_get_fontSize::Invoke(wrapper), 16);
    EXPECT_FALSE(ManagedFontCalls::Font_get_dynamic::Invoke(wrapper));
    EXPECT_TRUE(ManagedFontCalls::Font_HasCharacter::Invoke(wrapper, uint16_t('A')));
    EXPECT_FALSE(ManagedFontCalls::Font_HasCharacter::Invoke(wrapper, uint16_t('B')));
    EXPECT_EQ(ManagedFontCalls::Font_get_material::Invoke(wrapper), nullptr);
    Material* material =
        Track(static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    fixed.m_DefaultMaterial = material;
    EXPECT_EQ(ManagedFontCalls::Font_get_material::Invoke(wrapper), WrapperOf(material));

    Font& dynamic = NewFont(true);
    EXPECT_TRUE(ManagedFontCalls::Font_get_dynamic::Invoke(WrapperOf(&dynamic)));
    EXPECT_FALSE(ManagedFontCalls::Font_HasCharacter::Invoke(WrapperOf(&dynamic), uint16_t(9)));
    EXPECT_EQ(RaisedBy([] { ManagedFontCalls::Font_get_fontSize::Invoke(nullptr); }).className,
              "NullReferenceException");
}

TEST_F(TextBindingTest, ARebuiltTextureIsAnnouncedToTheManagedFont)
{
    TextBindingFixture::FontObject::s_Rebuilt = 0;
    Font& font = NewFont(true);  // the load rebuilds the texture
    EXPECT_EQ(TextBindingFixture::FontObject::s_Rebuilt, 1);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(TextBindingFixture::FontObject::s_LastRebuilt), WrapperOf(&font));
}

TEST_F(TextBindingTest, APopulatedGeneratorCountsItsVerticesCharactersAndLines)
{
    Font& font = NewFont(true);
    TextGeneratorObject* generator = NewGenerator();
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_vertexCount::Invoke(generator), 0);
    ASSERT_TRUE(Populate(generator, "ab\ncd", WrapperOf(&font)));
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_vertexCount::Invoke(generator), 24);
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_characterCount::Invoke(generator), 6);
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_lineCount::Invoke(generator), 2);
    OrvexEngine::Rect extents{};
    ManagedTextGeneratorCalls::TextGenerator_INTERNAL_get_rectExtents::Invoke(generator, &extents);
    EXPECT_FLOAT_EQ(extents.m_Width, 300.0001f);
    // No font: not populated, the lists as they were.
    EXPECT_FALSE(Populate(generator, "x", nullptr));
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_vertexCount::Invoke(generator), 0);
}

TEST_F(TextBindingTest, ListResultsReuseARoomyArrayAndGrowAShortOne)
{
    Font& font = NewFont(true);
    TextGeneratorObject* generator = NewGenerator();
    ASSERT_TRUE(Populate(generator, "ab\ncd", WrapperOf(&font)));

    auto* roomy = xelcor::New<List<UICharInfoValue>>(16);
    System::SZArray<UICharInfoValue>* array = roomy->_items;
    const int32_t version = roomy->_version;
    ManagedTextGeneratorCalls::TextGenerator_GetCharactersInternal::Invoke(generator, roomy);
    EXPECT_EQ(roomy->_items, array);
    EXPECT_EQ(roomy->_size, 6);
    EXPECT_EQ(roomy->_version, version + 1);
    EXPECT_FLOAT_EQ(array->Data()[0].x, 0.0f);
    EXPECT_GT(array->Data()[1].x, 0.0f);

    auto* lines = xelcor::New<List<UILineInfoValue>>(0);
    ManagedTextGeneratorCalls::TextGenerator_GetLinesInternal::Invoke(generator, lines);
    ASSERT_NE(lines->_items, nullptr);
    EXPECT_EQ(lines->_items->get_Length(), 2);
    EXPECT_EQ(lines->_size, 2);
    EXPECT_EQ(lines->_items->Data()[1].startCharIdx, 3);
}

TEST_F(TextBindingTest, MissingListsAndRecordsRaise)
{
    TextGeneratorObject* generator = NewGenerator();
    const RaisedException nullList =
        RaisedBy([&] { ManagedTextGeneratorCalls::TextGenerator_GetLinesInternal::Invoke(generator, nullptr); });
    EXPECT_EQ(nullList.className, "ArgumentException");
    EXPECT_EQ(nullList.message, "The results list cannot be null");
    ManagedTextGeneratorCalls::TextGenerator_Dispose_cpp::Invoke(generator);
    ManagedTextGeneratorCalls::TextGenerator_Dispose_cpp::Invoke(generator);  // twice is harmless
    for (XelcorObject* receiver : {static_cast<XelcorObject*>(generator), static_cast<XelcorObject*>(nullptr)})
    {
        const RaisedException raised =
            RaisedBy([&] { ManagedTextGeneratorCalls::TextGenerator_get_lineCount::Invoke(receiver); });
        EXPECT_EQ(raised.className, "NullReferenceException");
        EXPECT_EQ(raised.message, "GetRef");
    }
    ManagedTextGeneratorCalls::TextGenerator_Init::Invoke(nullptr);
    ManagedTextGeneratorCalls::TextGenerator_Dispose_cpp::Invoke(nullptr);
}

#include "Managed/EngineAPI/Components/CameraInternalCalls.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace ManagedGUILayerCalls
{
ORVEX_GUI_LAYER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

TEST_F(TextBindingTest, TheGUILayerHitTestAnswersAndANullLayerRaises)
{
    OrvexEngine::Vector3 point{10.0f, 10.0f, 0.0f};
    EXPECT_EQ(RaisedBy([&] { ManagedGUILayerCalls::GUILayer_INTERNAL_CALL_HitTest::Invoke(nullptr, &point); }).className,
              "NullReferenceException");
}
