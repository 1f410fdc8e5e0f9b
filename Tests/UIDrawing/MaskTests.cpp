// Stencil masking: the shared stencil copies and their holds, the stencil settings a nested mask
// and the graphics under it render with, and the depth walk's limits.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Masking/StencilMaterial.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/UIShaderStencilProperties.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::PlainMaskable;
using OrvexEngine::UI::Mask;
using OrvexEngine::UI::StencilCompare;
using OrvexEngine::UI::StencilMaterial;
using OrvexEngine::UI::StencilOp;
using ScriptMaterial = OrvexEngine::Material;

// Builds a shader that declares the stencil, colour mask and alpha clip properties as floats of 0.
// Leaving out the write mask removes that one alone, so a warning about the shader can have no
// other cause.
std::string StencilShaderText(bool withWriteMask)
{
    std::string properties = " Properties {\n";
    for (const char* name : {ORVEX_UI_STENCIL_REFERENCE, ORVEX_UI_STENCIL_OPERATION, ORVEX_UI_STENCIL_COMPARISON,
                             ORVEX_UI_STENCIL_READ_MASK, ORVEX_UI_STENCIL_WRITE_MASK, ORVEX_UI_COLOR_WRITE_MASK,
                             ORVEX_UI_ALPHA_CLIP})
    {
        if (!withWriteMask && std::string(name) == ORVEX_UI_STENCIL_WRITE_MASK)
            continue;
        properties += std::string("  ") + name + " (\"" + name + "\", Float) = 0\n";
    }
    return "Shader \"UI/Stencil Test\" {\n" + properties +
           " }\n SubShader {\n  Pass { Program \"vp\" { SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n"
           "  }\n }\n}\n";
}

// Gives each test a base material whose shader has all the stencil properties. Masks and graphics
// then get their stencil copies of it from StencilMaterial's shared entries.
class MaskTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Stencil = MakeMaterial(true);
    }

    // The scene goes first, since its graphics still use the materials. The natives are then
    // destroyed newest first, so a material goes before its shader. They are held by instance ID,
    // so one that is already gone is found as null and skipped.
    void TearDown() override
    {
        UIDrawingTest::TearDown();
        for (auto it = m_Natives.rbegin(); it != m_Natives.rend(); ++it)
            if (::Object* object = ::Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
    }

    ScriptMaterial* MakeMaterial(bool withWriteMask)
    {
        auto* shader = static_cast<::Shader*>(::Object::Produce(::Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript(StencilShaderText(withWriteMask));
        // The shader is recorded before the material made from it; the reverse walk in TearDown
        // depends on this order.
        m_Natives.push_back(shader->GetInstanceID());
        ::Material* material = ::Material::CreateMaterial(shader, 0);
        // The names differ so that a logged warning can be traced to the material it is about.
        material->SetName(withWriteMask ? "stencil base" : "no write mask");
        m_Natives.push_back(material->GetInstanceID());
        return UITest::Managed<ScriptMaterial>(material);
    }

    // A maskable graphic over the test material, optionally carrying a mask.
    PlainMaskable* MakeMasked(const char* name, GameObject& parent, bool withMask, GameObject** made = nullptr)
    {
        GameObject& object = MakeUIObject(name, &parent);
        auto* graphic = Add<PlainMaskable>(object);
        SetCentredSize(object, 100.0f, 100.0f);
        graphic->set_material(m_Stencil);
        // Added after the graphic, because a mask works through the graphic on its own object.
        if (withMask)
            Add<Mask>(object);
        if (made != nullptr)
            *made = &object;
        return graphic;
    }

    // Finds the cache entry by the copy that was handed out, not by the base material. Null means
    // that the cache holds no such copy, either because none was made or because its last holder
    // released it.
    static StencilMaterial::MatEntry* EntryOf(ScriptMaterial* custom)
    {
        auto* entries = StencilMaterial::Entries();
        for (int32_t i = 0; i < entries->get_Count(); ++i)
            if (entries->get_Item(i)->customMat == custom)
                return entries->get_Item(i);
        return nullptr;
    }

    ScriptMaterial* m_Stencil = nullptr;
    std::vector<int> m_Natives;
};

// The arguments after the base are stencil ID, operation, comparison and colour mask, where 15 has
// all four channel bits set. Such a request changes nothing about rendering, so no copy is made. A
// null base gives null even with a stencil ID, and neither call leaves an entry.
TEST_F(MaskTest, NoStencilAndAllColoursIsTheBaseMaterialItself)
{
    EXPECT_EQ(StencilMaterial::Add(m_Stencil, 0, int32_t(StencilOp::Keep), int32_t(StencilCompare::Always), 15), m_Stencil);
    EXPECT_EQ(StencilMaterial::Add(nullptr, 1, int32_t(StencilOp::Keep), int32_t(StencilCompare::Always), 15), nullptr);
    EXPECT_EQ(StencilMaterial::Entries()->get_Count(), 0);
}

TEST_F(MaskTest, EqualRequestsShareOneCopyUntilTheLastHolderReleasesIt)
{
    auto add = [&] { return StencilMaterial::Add(m_Stencil, 1, int32_t(StencilOp::Replace), int32_t(StencilCompare::Always), 0); };
    ScriptMaterial* first = add();
    ScriptMaterial* second = add();
    ASSERT_NE(first, m_Stencil);
    EXPECT_EQ(first, second);
    ASSERT_NE(EntryOf(first), nullptr);
    EXPECT_EQ(EntryOf(first)->count, 2);
    // Replace writes the stencil, so the copy must discard transparent pixels, or they would
    // become part of the mask's shape.
    EXPECT_TRUE(EntryOf(first)->useAlphaClip);

    StencilMaterial::Remove(first);
    EXPECT_EQ(EntryOf(first)->count, 1);
    // Each Add needs its own Remove: the count goes from 2 to 1 to 0, and the entry goes with the
    // last.
    StencilMaterial::Remove(second);
    EXPECT_EQ(EntryOf(first), nullptr);
    // The copy is destroyed at the end of a frame, so one has to pass before its script object
    // tests false.
    RunFrame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(first));

    // A material the cache never handed out is left alone.
    StencilMaterial::Remove(m_Stencil);
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(m_Stencil));
}

TEST_F(MaskTest, AMaterialLackingOnlyTheWriteMaskIsWarnedAboutAndUsedUnchanged)
{
    ScriptMaterial* plain = MakeMaterial(false);
    // Capturing starts after the material is made, so that only what Add logs is counted.
    LogCapture logs;
    EXPECT_EQ(StencilMaterial::Add(plain, 1, int32_t(StencilOp::Replace), int32_t(StencilCompare::Always), 15), plain);
    // Stops the test on a wrong count, because the next line indexes the first entry.
    ASSERT_EQ(logs.Count(), 1u);
    EXPECT_EQ(logs.Entries()[0].type, kLogTypeWarning);
    EXPECT_TRUE(logs.ContainsSubstring(ORVEX_UI_STENCIL_WRITE_MASK));
    EXPECT_TRUE(logs.ContainsSubstring("no write mask"));
}

TEST_F(MaskTest, NestedMasksOwnOneBitEachAndTheGraphicBelowTestsForBoth)
{
    GameObject& canvas = MakeCanvas("canvas");
    GameObject* outerObject = nullptr;
    GameObject* innerObject = nullptr;
    PlainMaskable* outer = MakeMasked("outer", canvas, true, &outerObject);
    PlainMaskable* inner = MakeMasked("inner", *outerObject, true, &innerObject);
    PlainMaskable* child = MakeMasked("child", *innerObject, false);
    RunFrameRebuild();

    struct Expected
    {
        const char* who;
        ScriptMaterial* material;
        int32_t id, operation, compare, readMask, writeMask;
    };
    // The masks get their materials during the rebuild, so these pointers may be read only after
    // it.
    auto* outerMask = outer->get_gameObject()->GetComponent<Mask>();
    auto* innerMask = inner->get_gameObject()->GetComponent<Mask>();
    // The operations are 0 keep, 1 zero and 2 replace; the comparisons are 3 equal and 8 always.
    // The outer mask owns bit 1 and the inner bit 2. The inner draws where bit 1 is set (read mask
    // 1) and writes 3; its unmask writes 1 through write mask 3, which clears bit 2 and keeps bit
    // 1. The child needs both bits, so it compares with 3, and its write mask of 0 leaves the
    // stencil alone.
    const Expected expected[] = {
        {"outer mask", outerMask->m_MaskMaterial, 1, 2, 8, 255, 255},
        {"outer unmask", outerMask->m_UnmaskMaterial, 1, 1, 8, 255, 255},
        {"inner mask", innerMask->m_MaskMaterial, 3, 2, 3, 1, 3},
        {"inner unmask", innerMask->m_UnmaskMaterial, 1, 2, 3, 1, 3},
        {"child", child->m_MaskMaterial, 3, 0, 3, 3, 0},
    };
    for (const Expected& e : expected)
    {
        StencilMaterial::MatEntry* entry = EntryOf(e.material);
        ASSERT_NE(entry, nullptr) << e.who;
        EXPECT_EQ(entry->stencilId, e.id) << e.who;
        EXPECT_EQ(entry->operation, e.operation) << e.who;
        EXPECT_EQ(entry->compareFunction, e.compare) << e.who;
        EXPECT_EQ(entry->readMask, e.readMask) << e.who;
        EXPECT_EQ(entry->writeMask, e.writeMask) << e.who;
    }
    EXPECT_EQ(child->get_materialForRendering(), child->m_MaskMaterial);
    // A mask's graphic leaves its material to the mask.
    EXPECT_EQ(outer->m_MaskMaterial, nullptr);
}

TEST_F(MaskTest, AHiddenMaskGraphicWritesTheStencilWithoutColour)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainMaskable* masked = MakeMasked("mask", canvas, true);
    auto* mask = masked->get_gameObject()->GetComponent<Mask>();
    mask->set_showMaskGraphic(false);
    RunFrameRebuild();
    ASSERT_NE(EntryOf(mask->m_MaskMaterial), nullptr);
    // Only the colour channels are switched off. An entry still exists, so the mask goes on
    // cutting out its children while it is invisible itself.
    EXPECT_EQ(EntryOf(mask->m_MaskMaterial)->colorMask, 0);
}

TEST_F(MaskTest, ANinthNestedMaskLogsAnErrorAndMasksNothing)
{
    GameObject* parent = &MakeCanvas("canvas");
    PlainMaskable* last = nullptr;
    // Each pass nests the next mask in the one just made, so the ninth has eight above it. With
    // one stencil bit per mask, those eight use up the bits 1 to 128 of an 8-bit stencil.
    for (int level = 0; level < 9; ++level)
    {
        GameObject* made = nullptr;
        last = MakeMasked(("mask" + std::to_string(level)).c_str(), *parent, true, &made);
        parent = made;
    }
    LogCapture logs;
    RunFrameRebuild();
    // Only the ninth reports; the copies' shader look-ups of this bare world log besides.
    int depthErrors = 0;
    for (const auto& entry : logs.Entries())
        if (entry.message.find("depth > 8") != std::string::npos && entry.type == kLogTypeError)
            ++depthErrors;
    EXPECT_EQ(depthErrors, 1);
    auto* ninth = last->get_gameObject()->GetComponent<Mask>();
    // Without a bit of its own the ninth mask makes no copy, and its graphic renders with the
    // plain base material.
    EXPECT_EQ(ninth->m_MaskMaterial, nullptr);
    EXPECT_EQ(last->get_materialForRendering(), m_Stencil);
}

TEST_F(MaskTest, DepthCountsOnlyEnabledMasksUpToTheCanvasThatSortsItself)
{
    GameObject& canvas = MakeCanvas("canvas");
    GameObject* outerObject = nullptr;
    GameObject* innerObject = nullptr;
    MakeMasked("outer", canvas, true, &outerObject);
    PlainMaskable* inner = MakeMasked("inner", *outerObject, true, &innerObject);
    PlainMaskable* child = MakeMasked("child", *innerObject, false);
    RunFrameRebuild();
    EXPECT_EQ(child->m_StencilValue, 2);

    // Disabling a mask makes everything below recompute once.
    auto* innerMask = inner->get_gameObject()->GetComponent<Mask>();
    // The flag is set on the child at once, while the new depth is worked out in the next rebuild,
    // which also clears the flag.
    innerMask->set_enabled(false);
    EXPECT_TRUE(child->m_ShouldRecalculateStencil);
    RunFrameRebuild();
    EXPECT_FALSE(child->m_ShouldRecalculateStencil);
    EXPECT_EQ(child->m_StencilValue, 1);
    innerMask->set_enabled(true);
    RunFrameRebuild();
    EXPECT_EQ(child->m_StencilValue, 2);

    // A canvas that sorts itself on the inner object ends the count there.
    auto* nested = static_cast<::UI::Canvas*>(AddComponent(*innerObject, ::UI::Canvas::kClassID, nullptr));
    nested->SetOverrideSorting(true);
    // Asks for the recount explicitly. The walk up from the child still counts the mask on the
    // inner object, as the canvas sits on that same object, but stops before the outer one, so the
    // depth is 1.
    child->RecalculateMasking();
    RunFrameRebuild();
    EXPECT_EQ(child->m_StencilValue, 1);

    // A graphic that is not maskable has depth 0 whatever is above it, and so returns to the base
    // material.
    child->set_maskable(false);
    RunFrameRebuild();
    EXPECT_EQ(child->m_StencilValue, 0);
    EXPECT_EQ(child->get_materialForRendering(), m_Stencil);
}
}
