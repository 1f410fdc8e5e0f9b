// Text: the repair of stored font data, the scale from generator pixels into canvas units, the
// glyph quads it keeps, what a text change dirties, and the font tracker's lists and notice.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Managed/UIGraphicsLayout/Text/FontData.h"
#include "Managed/UIGraphicsLayout/Text/FontUpdateTracker.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/UINativeHalves.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::Item;
using GraphicsLayoutFixtures::RecordingElement;
using OrvexEngine::TextAnchor;
using OrvexEngine::Vector2;
using OrvexEngine::UI::CanvasUpdate;
using OrvexEngine::UI::FontData;
using OrvexEngine::UI::FontUpdateTracker;
using OrvexEngine::UI::Graphic;
using OrvexEngine::UI::Text;
using ScriptFont = OrvexEngine::Font;

System::String* Managed(const char* text) { return System::String::FromUtf8(text); }

// Keeps track of what a test makes: texts by pointer, for disposing of their generators, and
// native fonts and textures by instance ID, so that teardown can look up whether each still
// exists.
class TextTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
        // The counter and the rebuild hook are static and outlive a test, so each test starts by
        // resetting them.
        Item::s_Counted = 0;
        RecordingElement::OnRebuild() = nullptr;
    }

    void TearDown() override
    {
        // A test's hook may capture its locals by reference, and those are gone by now. It is
        // cleared before anything else in teardown could trigger a rebuild.
        RecordingElement::OnRebuild() = nullptr;
        // The generators' native halves go now, not whenever the collector finds them.
        for (Text* text : m_Texts)
            DisposeTextGenerators(*text);
        m_Texts.clear();
        UIDrawingTest::TearDown();
        // Fonts and textures go after the base teardown, since texts refer to them until then. The
        // walk runs backwards, so a dynamic font's texture goes before the font, and an ID that no
        // longer resolves is skipped.
        for (auto it = m_Natives.rbegin(); it != m_Natives.rend(); ++it)
            if (::Object* object = ::Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
    }

    // DejaVu Sans as a dynamic font, or a fixed font of the given size with the one glyph 'A'.
    ScriptFont* MakeFont(bool dynamic, int32_t fixedSize = 16)
    {
        using TextRenderingPrivate::Font;
        auto* font = static_cast<Font*>(::Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Natives.push_back(font->GetInstanceID());
        font->Reset();
        font->SetName(dynamic ? "DejaVu Sans" : "Fixed");
        font->m_FontSize = dynamic ? 16 : fixedSize;
        // A fixed font needs only its size and its character table, so it returns here without
        // font data or a texture.
        if (!dynamic)
        {
            CharacterInfo entry;
            entry.index = 'A';
            entry.advance = 9.0f;
            font->m_CharacterRects.push_back(entry);
            font->AfterLoad(1);
            return UITest::Managed<ScriptFont>(font);
        }
        auto* texture = static_cast<Texture2D*>(::Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Natives.push_back(texture->GetInstanceID());
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_Texture = texture;
        // AfterLoad comes last because it works from the fields filled in above; data set after it
        // would be missed.
        font->AfterLoad(1);
        return UITest::Managed<ScriptFont>(font);
    }

    // The text is recorded as soon as it exists, so teardown disposes of its generators even if
    // the test stops early. The rectangle is set before the content, which is generated to fit it.
    Text* MakeText(ScriptFont* font, const char* content, int32_t size = 32, float width = 200.0f, float height = 60.0f)
    {
        GameObject& object = MakeUIObject("text", m_Canvas);
        auto* text = Add<Text>(object);
        m_Texts.push_back(text);
        SetCentredSize(object, width, height);
        text->set_font(font);
        text->set_fontSize(size);
        text->set_text(Managed(content));
        return text;
    }

    // Runs a frame and counts what the last rebuilt graphic left in the shared helper. The number
    // belongs to the text under test only if that text is the one rebuilt last, so tests dirty one
    // text at a time.
    static int32_t RebuiltVertexCount()
    {
        RunFrameRebuild();
        return Graphic::SharedVertexHelper()->get_currentVertCount();
    }

    GameObject* m_Canvas = nullptr;
    std::vector<int> m_Natives;
    std::vector<Text*> m_Texts;
};

TEST(FontDataTest, StoredSizesAreBroughtIntoRange)
{
    struct Case
    {
        int32_t size, minimum, maximum;
        int32_t expectedSize, expectedMinimum, expectedMaximum;
    };
    // The size is clamped to 0..300 first, then the minimum to 0..size and the maximum to
    // size..300. So 500/600/10 gives 300, then 300, then 300, while -4/3/20 gives 0, 0 and 20. The
    // third case is already in range and stays as it is.
    for (const Case& c : {Case{500, 600, 10, 300, 300, 300}, Case{-4, 3, 20, 0, 0, 20}, Case{14, 10, 40, 14, 10, 40}})
    {
        FontData fontData{};
        fontData.m_FontSize = c.size;
        fontData.m_MinSize = c.minimum;
        fontData.m_MaxSize = c.maximum;
        fontData.OnAfterDeserialize();
        EXPECT_EQ(fontData.m_FontSize, c.expectedSize) << c.size;
        EXPECT_EQ(fontData.m_MinSize, c.expectedMinimum) << c.size;
        EXPECT_EQ(fontData.m_MaxSize, c.expectedMaximum) << c.size;
    }
}

TEST(TextAnchorPivotTest, EachAnchorHasItsPivotAndOthersTheOrigin)
{
    // Anchors run row by row from the top left: x is (anchor % 3) / 2 and y is 1 - (anchor / 3) /
    // 2, with whole-number division inside the brackets. Anchor 5 is column 2 of row 1, so its
    // pivot is (1, 0.5).
    const Vector2 expected[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
    for (int32_t anchor = 0; anchor < 9; ++anchor)
    {
        const Vector2 pivot = Text::GetTextAnchorPivot(TextAnchor(anchor));
        EXPECT_EQ(pivot.x, expected[anchor].x) << anchor;
        EXPECT_EQ(pivot.y, expected[anchor].y) << anchor;
    }
    EXPECT_EQ(Text::GetTextAnchorPivot(TextAnchor(9)).x, 0.0f);
}

TEST_F(TextTest, HelloKeepsItsFiveGlyphQuadsAndDropsTheGeneratorsLastOne)
{
    Text* text = MakeText(MakeFont(true), "Hello");
    text->set_alignment(TextAnchor::MiddleCenter);
    // Five glyphs of four vertices make 20. The generator reports 24, because it ends with one
    // extra quad that the text leaves out of its mesh.
    EXPECT_EQ(RebuiltVertexCount(), 20);
    EXPECT_EQ(text->get_cachedTextGenerator()->get_verts()->get_Count(), 24);

    // A single glyph is one quad; nothing to draw is none.
    text->set_text(Managed("a"));
    EXPECT_EQ(RebuiltVertexCount(), 4);
    text->set_text(Managed(" "));
    // The bound accepts no quad or a single one for the space.
    EXPECT_LE(RebuiltVertexCount(), 4);
}

TEST_F(TextTest, TheScaleFollowsTheCanvasForDynamicFontsAndTheFontsOwnSizeOtherwise)
{
    Text* dynamic = MakeText(MakeFont(true), "Hi", 32);
    EXPECT_FLOAT_EQ(dynamic->get_pixelsPerUnit(), 1.0f);
    RebuiltVertexCount();
    // Corner 2 of the first glyph, in generator pixels at scale 1, is kept for comparison with the
    // same corner at scale 2.
    const float widthAtOne = dynamic->get_cachedTextGenerator()->get_verts()->get_Item(2).position.x;

    NativeCanvasOf(*m_Canvas).SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(dynamic->get_pixelsPerUnit(), 2.0f);
    // The text is marked dirty by hand, so the next frame is sure to build a mesh at the new
    // scale.
    dynamic->SetVerticesDirty();
    RebuiltVertexCount();
    OrvexEngine::UIVertex corner{};
    Graphic::SharedVertexHelper()->PopulateUIVertex(&corner, 2);
    const float generated = dynamic->get_cachedTextGenerator()->get_verts()->get_Item(2).position.x;
    // The generator works in pixels and the mesh in canvas units, so positions are divided by the
    // scale: at scale 2, a generator x of 30 would become 15.
    EXPECT_FLOAT_EQ(corner.position.x, generated * 0.5f);
    // Glyphs generated at twice the size need not measure exactly twice as wide, hence the
    // two-pixel tolerance.
    EXPECT_NEAR(generated, widthAtOne * 2.0f, 2.0f);

    Text* fixed = MakeText(MakeFont(false, 32), "A", 16);
    // A fixed font's scale is its own size over the text's size, 32 / 16 = 2.
    EXPECT_FLOAT_EQ(fixed->get_pixelsPerUnit(), 2.0f);
    fixed->set_fontSize(0);
    // Size 0 would divide by zero and falls back to 1. The canvas is still at 2, so this also
    // shows that its factor is not used for a fixed font.
    EXPECT_FLOAT_EQ(fixed->get_pixelsPerUnit(), 1.0f);
}

TEST_F(TextTest, EmptyingTheTextRedrawsWithoutRelayoutAndFillingItDoesBoth)
{
    Text* text = MakeText(MakeFont(true), "a");
    RunFrameRebuild();
    // Registered after the first rebuild, so the count covers only the layout changes made from
    // here on.
    auto* layoutCallback = Graphic::DirtyCallback::Create<&Item::Count>();
    text->RegisterDirtyLayoutCallback(layoutCallback);

    text->set_text(Managed(""));
    EXPECT_TRUE(text->m_VertsDirty);
    EXPECT_EQ(Item::s_Counted, 0);
    RunFrameRebuild();
    text->set_text(nullptr);
    // The rebuild cleared the flag, and null counts as the same content as the empty string, so
    // nothing is dirtied again.
    EXPECT_FALSE(text->m_VertsDirty);

    text->set_text(Managed("a"));
    EXPECT_TRUE(text->m_VertsDirty);
    EXPECT_EQ(Item::s_Counted, 1);

    RunFrameRebuild();
    text->set_alignByGeometry(true);
    EXPECT_TRUE(text->m_VertsDirty);
    // Aligning by geometry moves the glyphs without changing the text's preferred size, so only
    // the vertices are dirtied and the layout count stays at 1.
    EXPECT_EQ(Item::s_Counted, 1);
}

TEST_F(TextTest, TheTrackerFollowsFontChangesAndUnsubscribesWithTheLastFont)
{
    ScriptFont* first = MakeFont(true);
    ScriptFont* second = MakeFont(false);
    Text* text = MakeText(first, "a");
    auto* tracked = FontUpdateTracker::TrackedFonts();
    ASSERT_EQ(tracked->get_Count(), 1);
    EXPECT_NE(ScriptFont::s_TextureRebuilt, nullptr);

    text->set_font(second);
    FontUpdateTracker::TextList* texts = nullptr;
    // The first font had only this text, and its entry goes away with it rather than staying
    // behind as an empty list.
    EXPECT_FALSE(tracked->TryGetValue(first, &texts));
    ASSERT_TRUE(tracked->TryGetValue(second, &texts));
    EXPECT_EQ(texts->get_Count(), 1);

    text->set_enabled(false);
    EXPECT_EQ(tracked->get_Count(), 0);
    // Disabling the text removes the last tracked font, and with it the tracker's handler on the
    // static event. A handler left there would carry over into later tests.
    EXPECT_EQ(ScriptFont::s_TextureRebuilt, nullptr);
}

TEST_F(TextTest, AFontTextureRebuiltDuringTheGraphicPhaseRegeneratesTheTextAtOnce)
{
    ScriptFont* font = MakeFont(true);
    Text* text = MakeText(font, "Hello");
    RunFrameRebuild();

    GameObject& trigger = MakeUIObject("trigger");
    auto* element = Add<RecordingElement>(trigger);
    // Stays -1 if the hook never runs in the PreRender phase, which the check for 20 then catches.
    int32_t verticesDuringPhase = -1;
    RecordingElement::OnRebuild() = [&](RecordingElement*, CanvasUpdate phase) {
        if (phase != CanvasUpdate::PreRender)
            return;
        // The helper is emptied first, so the 20 vertices counted below can only come from the
        // text regenerating inside the notice.
        Graphic::SharedVertexHelper()->Clear();
        ScriptFont::InvokeTextureRebuilt_Internal(font);
        verticesDuringPhase = Graphic::SharedVertexHelper()->get_currentVertCount();
    };
    OrvexEngine::UI::CanvasUpdateRegistry::RegisterForGraphicRebuild(element->AsElement());
    RunFrameRebuild();
    EXPECT_EQ(verticesDuringPhase, 20);
    // The text was regenerated on the spot, so it must not also be left queued for another
    // rebuild.
    EXPECT_FALSE(text->m_VertsDirty);

    // Outside a rebuild it is queued instead.
    RecordingElement::OnRebuild() = nullptr;
    ScriptFont::InvokeTextureRebuilt_Internal(font);
    EXPECT_TRUE(text->m_VertsDirty);
}
}
