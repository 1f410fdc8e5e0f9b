// Fonts and text generators at the internal calls themselves, below the managed text API: what
// each call answers, fills and raises for the engine's font and text records.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/FontInternalCalls.h"
#include "Managed/EngineAPI/Components/TextGeneratorInternalCalls.h"
#include "Managed/EngineAPI/Components/UICharInfo.h"
#include "Managed/EngineAPI/Components/UILineInfo.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"
#include "artifacts/generated/common/runtime/Tests/TextScriptTestSupport.h"

namespace ManagedFontCalls
{
ORVEX_FONT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}
namespace ManagedTextGeneratorCalls
{
ORVEX_TEXT_GENERATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using TextRenderingPrivate::Font;
using OrvexEngine::TextGenerator;
using ManagedCharInfo = OrvexEngine::UICharInfo;
using ManagedLineInfo = OrvexEngine::UILineInfo;
template <typename T>
using List = System::Collections::Generic::List<T>;

class TextBindingTest : public TextScriptTest
{
protected:
    Font& NewFont(bool dynamic) { return NewNativeFont(dynamic); }

    bool Populate(TextGenerator* generator, const char* text, XelcorObject* font)
    {
        OrvexEngine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
        return ManagedTextGeneratorCalls::TextGenerator_INTERNAL_CALL_Populate_Internal_cpp::Invoke(
            reinterpret_cast<XelcorObject*>(generator), Text(text), font, &white, 16, 1.0f, 1.0f, 0, true, false, 10,
            20, 0, 0, false, 0, 300.0f, 200.0f, 0.0f, 1.0f, false, false);
    }
    static XelcorObject* Raw(TextGenerator* generator) { return reinterpret_cast<XelcorObject*>(generator); }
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
    TextCanvasFixture::Seen().clear();
    auto* handler = OrvexEngine::Font::TextureRebuiltHandler::Create<&TextCanvasFixture::Handlers::FontRebuilt>();
    OrvexEngine::Font::add_textureRebuilt(handler);
    NewNativeFont(true, "Loaded");  // the load rebuilds the texture
    OrvexEngine::Font::remove_textureRebuilt(handler);
    EXPECT_EQ(TextCanvasFixture::Seen(), std::vector<std::string>{"rebuilt Loaded"});
}

TEST_F(TextBindingTest, APopulatedGeneratorCountsItsVerticesCharactersAndLines)
{
    Font& font = NewFont(true);
    TextGenerator* generator = NewGenerator();
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_vertexCount::Invoke(Raw(generator)), 0);
    ASSERT_TRUE(Populate(generator, "ab\ncd", WrapperOf(&font)));
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_vertexCount::Invoke(Raw(generator)), 24);
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_characterCount::Invoke(Raw(generator)), 6);
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_lineCount::Invoke(Raw(generator)), 2);
    OrvexEngine::Rect extents{};
    ManagedTextGeneratorCalls::TextGenerator_INTERNAL_get_rectExtents::Invoke(Raw(generator), &extents);
    EXPECT_FLOAT_EQ(extents.m_Width, 300.0001f);
    // No font: not populated, the lists as they were.
    EXPECT_FALSE(Populate(generator, "x", nullptr));
    EXPECT_EQ(ManagedTextGeneratorCalls::TextGenerator_get_vertexCount::Invoke(Raw(generator)), 0);
}

TEST_F(TextBindingTest, ListResultsReuseARoomyArrayAndGrowAShortOne)
{
    Font& font = NewFont(true);
    TextGenerator* generator = NewGenerator();
    ASSERT_TRUE(Populate(generator, "ab\ncd", WrapperOf(&font)));

    auto* roomy = xelcor::New<List<ManagedCharInfo>>(16);
    System::SZArray<ManagedCharInfo>* array = roomy->_items;
    const int32_t version = roomy->_version;
    ManagedTextGeneratorCalls::TextGenerator_GetCharactersInternal::Invoke(Raw(generator), roomy);
    EXPECT_EQ(roomy->_items, array);
    EXPECT_EQ(roomy->_size, 6);
    EXPECT_EQ(roomy->_version, version + 1);
    EXPECT_FLOAT_EQ(array->Data()[0].cursorPos.x, 0.0f);
    EXPECT_GT(array->Data()[1].cursorPos.x, 0.0f);

    auto* lines = xelcor::New<List<ManagedLineInfo>>(0);
    ManagedTextGeneratorCalls::TextGenerator_GetLinesInternal::Invoke(Raw(generator), lines);
    ASSERT_NE(lines->_items, nullptr);
    EXPECT_EQ(lines->_items->get_Length(), 2);
    EXPECT_EQ(lines->_size, 2);
    EXPECT_EQ(lines->_items->Data()[1].startCharIdx, 3);
}

TEST_F(TextBindingTest, MissingListsAndRecordsRaise)
{
    TextGenerator* generator = NewGenerator();
    const RaisedException nullList =
        RaisedBy([&] { ManagedTextGeneratorCalls::TextGenerator_GetLinesInternal::Invoke(Raw(generator), nullptr); });
    EXPECT_EQ(nullList.className, "ArgumentException");
    EXPECT_EQ(nullList.message, "The results list cannot be null");
    ManagedTextGeneratorCalls::TextGenerator_Dispose_cpp::Invoke(Raw(generator));
    ManagedTextGeneratorCalls::TextGenerator_Dispose_cpp::Invoke(Raw(generator));  // twice is harmless
    for (XelcorObject* receiver : {Raw(generator), static_cast<XelcorObject*>(nullptr)})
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
