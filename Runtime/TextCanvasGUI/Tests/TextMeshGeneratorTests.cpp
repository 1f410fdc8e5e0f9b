/*
 * Tests the cache of text mesh generators, the meshes and cursor answers they give, and the
 * registration of the text module. The fixture's tests ask through Get, which fills a request and
 * hands it to the module; the generators land in a cache reached through static calls, which the
 * base fixture's destructor empties. The last test runs without the fixture on process-wide
 * callback lists and hooks, so it has to undo its own registrations.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"

namespace
{
class TextMeshGeneratorTest : public FontTest
{
protected:
    // The base constructor has already made the device, the caps and the time manager current, so
    // a font can be loaded here.
    TextMeshGeneratorTest() { font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16); }

    TextMeshGenerator* Get(const std::string& text, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255),
                           int32_t anchor = 0, int32_t alignment = 0)
    {
        // Each char becomes one 16-bit unit, which suits the ASCII texts used here. The request
        // only points at these units, so they sit in a member and hold until the next call.
        units.assign(text.begin(), text.end());
        TextMeshRequest request;
        request.text = units.data();
        request.length = int32_t(units.size());
        request.font = font;
        request.anchor = anchor;
        request.alignment = alignment;
        request.color = color;
        return module.GetGenerator(request);
    }

    Font* font = nullptr;
    TextRenderingModule module;
    std::vector<uint16_t> units;
};
}  // namespace

TEST_F(TextMeshGeneratorTest, TheSameRequestGivesTheSameGeneratorAndAColourMakesAnother)
{
    TextMeshGenerator* first = Get("Label");
    TextMeshGenerator* again = Get("Label");
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->GetMesh(), again->GetMesh());
    TextMeshGenerator* red = Get("Label", ColorRGBA32(255, 0, 0, 255));
    EXPECT_NE(red, first);
    // The white and the red "Label" are the two entries; the repeated request added none.
    EXPECT_EQ(TextMeshGenerator::CacheSize(), 2u);
    // A prefix of a cached text must not match it, so the length counts as well as the characters.
    EXPECT_NE(Get("Labe"), first);
}

TEST_F(TextMeshGeneratorTest, AGeneratorLivesFiveFramesWithoutUse)
{
    // Brings the frame counter to 10, the frame of the only use of "Old". At frame 15 it is 5
    // frames old and stays; at frame 16 it is 6 and the collection drops it.
    AdvanceFrames(10 - Frame());
    Get("Old");
    AdvanceFrames(5);
    TextMeshGenerator::GarbageCollect();
    EXPECT_EQ(TextMeshGenerator::CacheSize(), 1u);
    AdvanceFrames(1);
    TextMeshGenerator::GarbageCollect();
    EXPECT_EQ(TextMeshGenerator::CacheSize(), 0u);
}

TEST_F(TextMeshGeneratorTest, AnyAnchorMatchesAndAMissLaysOutWithoutAlignment)
{
    TextMeshGenerator* centred = Get("Anchored", ColorRGBA32(255, 255, 255, 255), 4, 3);
    // Alignment 3 does not stay as asked: together with anchor 4 it is resolved to 1.
    EXPECT_EQ(centred->GetAlignment(), 1);
    // Anchor 9 accepts the generator cached for anchor 4, as text, colour and requested alignment
    // are equal.
    EXPECT_EQ(Get("Anchored", ColorRGBA32(255, 255, 255, 255), 9, 3), centred);
    TextMeshGenerator* any = Get("Elsewhere", ColorRGBA32(255, 255, 255, 255), 9, 3);
    // Nothing is cached for this text, so anchor 9 has no generator to borrow from: the anchor
    // falls back to 0, alignment 3 stays unresolved, and the bounds get no width although the text
    // is not empty.
    EXPECT_EQ(any->GetAnchor(), 0);
    EXPECT_EQ(any->GetAlignment(), 3);
    EXPECT_FLOAT_EQ(any->GetBounds().x, 0.0f);
    EXPECT_FLOAT_EQ(any->GetBounds().width, 0.0f);
}

TEST_F(TextMeshGeneratorTest, TheMeshHoldsPositionsColoursAndUvsOfEveryQuad)
{
    TextMeshGenerator* generator = Get("Mesh");
    Mesh* mesh = generator->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetChannelMask(), 13u);
    // Five quads of four vertices: one quad more than the text has characters.
    EXPECT_EQ(mesh->GetVertexCount(), 4u * 5u);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetHideFlags(), 61u);
    const Rectf& bounds = generator->GetBounds();
    EXPECT_FLOAT_EQ(mesh->GetLocalAABB().m_Extent.x, bounds.width / 2);
    // Without this the extent check above would also pass for a mesh and bounds that are both
    // empty.
    EXPECT_GT(bounds.width, 0.0f);
}

TEST_F(TextMeshGeneratorTest, AMeshNeverHoldsMoreThan65532Vertices)
{
    // At four vertices a character this text would need 68,000. The limit is 16,383 whole quads,
    // 65,532 vertices, as one more quad would pass 65,535.
    TextMeshGenerator* generator = Get(std::string(17000, 'l'));
    EXPECT_EQ(generator->GetMesh()->GetVertexCount(), 65532u);
}

TEST_F(TextMeshGeneratorTest, CursorPositionsClampToTheSlots)
{
    TextMeshGenerator* generator = Get("ab\ncd");
    const Rectf rect(10.0f, 20.0f, 200.0f, 100.0f);
    const dynamic_array<Vector2f>& slots = generator->GetPositions();
    // Five characters, the line break included, and one slot for the end of the text.
    ASSERT_EQ(slots.size(), 6u);
    // Index -5 is taken as slot 0 and 99 as slot 5; the rectangle's corner is added to the slot's
    // own position.
    const Vector2f first = module.GetCursorPosition(*generator, rect, -5);
    EXPECT_FLOAT_EQ(first.x, 10.0f + slots[0].x);
    EXPECT_FLOAT_EQ(first.y, 20.0f + slots[0].y);
    const Vector2f end = module.GetCursorPosition(*generator, rect, 99);
    EXPECT_FLOAT_EQ(end.x, 10.0f + slots[5].x);
    EXPECT_FLOAT_EQ(end.y, 20.0f + slots[5].y);
}

TEST_F(TextMeshGeneratorTest, CursorIndicesFindTheLineThenTheNearestSlot)
{
    TextMeshGenerator* generator = Get("ab\ncd");
    const Rectf rect(0.0f, 0.0f, 200.0f, 100.0f);
    const float line = TextLayoutState::LineHeightOf(*font, 0);
    const dynamic_array<Vector2f>& slots = generator->GetPositions();
    struct Case
    {
        Vector2f point;
        int32_t expected;
    };
    // The slots are a 0, b 1, line break 2, c 3, d 4 and end 5. The height picks the line first,
    // so a point far right of "ab" gives 2 and never a slot of the second line.
    const Case cases[] = {
        {Vector2f(-5.0f, line + 2.0f), 3},                 // left of the second line: its first character
        {Vector2f(-5.0f, 2.0f), 0},                        // left of the first
        {Vector2f(slots[1].x + 1.0f, 2.0f), 1},            // just right of "a"'s start
        {Vector2f(500.0f, 2.0f), 2},                       // right of the first line: its end
        {Vector2f(0.0f, slots[5].y + line), 5},            // a line below the last: the end slot
    };
    for (const Case& c : cases)
        EXPECT_EQ(module.GetCursorIndex(*generator, rect, c.point), c.expected) << c.point.x << ", " << c.point.y;
}

// The engine's shutdown deletes every object before the text module clears its cache.
TEST_F(TextMeshGeneratorTest, ClearingTheCacheLeavesAMeshDeletedBeforeItAlone)
{
    TextMeshGenerator* kept = Get("Kept");
    Mesh* keptMesh = kept->GetMesh();
    ASSERT_NE(keptMesh, nullptr);
    // The id is taken now because the pointer may not be used once the mesh is deleted.
    const int keptID = keptMesh->GetInstanceID();
    Mesh* gone = Get("Gone")->GetMesh();
    ASSERT_NE(gone, nullptr);
    // The generator stays in the cache with its mesh already deleted, so clearing must not delete
    // that mesh a second time.
    DeleteObject(gone);
    TextMeshGenerator::ClearCache();
    EXPECT_EQ(TextMeshGenerator::CacheSize(), 0u);
    EXPECT_EQ(Object::IDToPointer(keptID), nullptr) << "a mesh still alive is deleted with its generator";
}

TEST_F(TextMeshGeneratorTest, ACursorQueryWhoseFontIsGoneAnswersTheFirstSlot)
{
    TextMeshGenerator* generator = Get("ab\ncd");
    font->m_ConvertCase = Font::kDynamicFontCase;
    DeleteObject(font);
    // The fixture deletes what is left in this list, so the font has to leave it or it would be
    // deleted twice.
    objects.erase(std::find(objects.begin(), objects.end(), font));
    EXPECT_EQ(generator->GetFont(), nullptr);
    // The point lies well inside the rectangle, so 0 comes from the lost font and not from
    // clamping.
    EXPECT_EQ(module.GetCursorIndex(*generator, Rectf(0.0f, 0.0f, 100.0f, 100.0f), Vector2f(50.0f, 30.0f)), 0);
    TextMeshGenerator::ClearCache();
}

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/GraphicsDevice/GfxDeviceCallbackLists.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
// Looks only at the first count items, the part of the list in use.
template <typename List, typename Function>
bool Holds(const List& list, Function function)
{
    for (uint32_t i = 0; i < list.count; ++i)
        if (list.items[i] == function)
            return true;
    return false;
}
}  // namespace

TEST(TextRenderingModuleLife, RegistersCreatesPublishesAndDestroys)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    // Other modules may have registered already, so the new entry is looked for at the old count
    // and not at 0.
    const uint32_t initializeBefore = lists.initialize.count;
    RegisterTextRenderingModule();
    ASSERT_EQ(lists.initialize.count, initializeBefore + 1);
    EXPECT_EQ(lists.initialize.items[initializeBefore], &CreateTextRenderingModule);
    EXPECT_EQ(lists.cleanup.items[lists.cleanup.count - 1], &DestroyTextRenderingModule);
    // Both entries leave the shared lists again; the test calls the two functions directly below.
    lists.initialize.Unregister(&CreateTextRenderingModule);
    lists.cleanup.Unregister(&DestroyTextRenderingModule);

    // Creating the module sets a player loop hook, so the whole set is copied here and put back at
    // the end.
    PlayerLoopHooks savedHooks = GetPlayerLoopHooks();
    CreateTextRenderingModule();
    EXPECT_NE(GetTextRenderingInterface(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().AfterPreloading, &TextMeshGenerator::GarbageCollect);
    EXPECT_TRUE(Holds(GetGlobalCallbacks().sceneLoaded, &TextRenderingModule::ClearCache));
    // The device's two lists: nothing runs them yet, the module only registers.
    EXPECT_TRUE(Holds(GetGfxDeviceCallbackLists().rebuildResources, &RebuildAllDynamicFontTextures));
    EXPECT_TRUE(Holds(GetGfxDeviceCallbackLists().resourcesRebuilt, &TextRenderingModule::ClearCache));
    DestroyTextRenderingModule();
    EXPECT_EQ(GetTextRenderingInterface(), nullptr);
    // The three callbacks are still to be taken off by hand, or they would stay registered for the
    // tests that follow.
    GetGlobalCallbacks().sceneLoaded.Unregister(&TextRenderingModule::ClearCache);
    GetGfxDeviceCallbackLists().rebuildResources.Unregister(&RebuildAllDynamicFontTextures);
    GetGfxDeviceCallbackLists().resourcesRebuilt.Unregister(&TextRenderingModule::ClearCache);
    GetPlayerLoopHooks() = savedHooks;
}
