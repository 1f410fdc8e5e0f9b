/*
 * Exercises a material from its first build on a test device through edits, copies, per-renderer
 * instances and passes. Most tests start from PropertyShader, change the material through its
 * setters and then compare two stores: the saved entries, which outlive a rebuild, and the shared
 * data, which a render node may hold by reference count. Acquiring the shared data also brings its
 * render state up to date, so a test that only needs a clean state acquires and releases at once.
 * Runtime materials are handed to the fixture through NewMaterial or Track, whose teardown
 * destroys them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/ShadersMaterials/ShaderAssets/Tests/MaterialTestFixture.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Tests/Support/LogCapture.h"

using namespace ShaderAssetTest;

namespace
{
const FastPropertyName kColor("_Color");
const FastPropertyName kZWriteMode("_ZWriteMode");
const FastPropertyName kMainTex("_MainTex");

using MaterialTest = MaterialFixture;

// Peeks instead of acquiring, because acquiring refreshes the state and would clear the very flag
// being asked about. A material without shared data answers false, so false alone does not prove
// that a state was built.
bool IsStateDirty(const Material& material)
{
    return material.PeekSharedMaterialData() != nullptr && material.PeekSharedMaterialData()->IsStateDirty();
}
}  // namespace

TEST_F(MaterialTest, AfterTheFirstBuildEveryDeclaredPropertyHasASavedEntryWithItsDefault)
{
    Shader* shader = PropertyShader();
    Material* material = NewMaterial(shader);
    EXPECT_STREQ(material->GetName(), "Test/Props");
    const OrvexPropertySheet& saved = material->GetSavedProperties();
    // An assertion, not an expectation: the at() on the next line would throw if the entry were
    // missing.
    ASSERT_EQ(saved.m_Colors.count(kColor.index), 1u);
    // Green of the declared default (1, 0.5, 0.25, 1).
    EXPECT_EQ(saved.m_Colors.at(kColor.index).g, 0.5f);
    ASSERT_EQ(saved.m_Floats.count(kZWriteMode.index), 1u);
    EXPECT_EQ(saved.m_Floats.at(kZWriteMode.index), 1.0f);
    ASSERT_EQ(saved.m_TexEnvs.count(kMainTex.index), 1u);
    EXPECT_EQ(saved.m_TexEnvs.at(kMainTex.index).m_Scale.x, 1.0f);
    // The texture's companions are not properties of their own.
    EXPECT_EQ(saved.m_Colors.size(), 1u);
    // -1 means the material has no queue of its own. The actual queue then comes from the shader's
    // "Transparent" tag, which is 3000.
    EXPECT_EQ(material->GetCustomRenderQueue(), -1);
    EXPECT_EQ(material->GetActualRenderQueue(), 3000);
}

TEST_F(MaterialTest, AValueOfAnUndeclaredPropertyLivesOnlyUntilTheNextRebuild)
{
    Shader* shader = PropertyShader();
    Material* material = NewMaterial(shader);
    const FastPropertyName undeclared("_Undeclared");
    // The value is readable at once, but it goes only to the live sheet and not to the saved
    // entries, so nothing can restore it later.
    material->SetFloat(undeclared, 3.0f);
    EXPECT_EQ(material->GetFloat(undeclared), 3.0f);
    EXPECT_TRUE(material->HasProperty(undeclared));
    EXPECT_EQ(material->GetSavedProperties().m_Floats.count(undeclared.index), 0u);

    material->SetColor(kColor, ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));
    // Setting the same shader again still rebuilds the sheet from the shader's defaults and the
    // saved entries. The undeclared 3 is in neither, so it reads as 0 afterwards, while the saved
    // green of 1 replaces the default 0.5.
    material->SetShader(shader);
    EXPECT_EQ(material->GetFloat(undeclared), 0.0f);
    EXPECT_FALSE(material->HasProperty(undeclared));
    // A declared value is saved and survives the rebuild.
    EXPECT_EQ(material->GetColor(kColor).g, 1.0f);
}

TEST_F(MaterialTest, SetShaderFixesTheShadersQueueAsTheMaterialsOwn)
{
    Shader* shader = PropertyShader();
    Material* material = NewMaterial(shader);
    // The shader does not change here, yet the call copies its queue into the material: the custom
    // queue goes from -1 to 3000.
    material->SetShader(shader);
    EXPECT_EQ(material->GetCustomRenderQueue(), 3000);
    // A null shader clears the custom queue back to -1 and the error shader takes over, so the
    // actual queue becomes that shader's 2000.
    material->SetShader(nullptr);
    EXPECT_EQ(material->GetCustomRenderQueue(), -1);
    EXPECT_EQ(material->GetShader(), m_ErrorShader);
    EXPECT_EQ(material->GetActualRenderQueue(), 2000);
}

TEST_F(MaterialTest, AChangeWhileARenderNodeHoldsTheStateLeavesTheNodesValues)
{
    Material* material = NewMaterial(PropertyShader());
    SharedMaterialData* held = material->AcquireSharedMaterialData();
    ASSERT_EQ(held, material->PeekSharedMaterialData());
    // One reference belongs to the material and one to this test, which plays the render node.
    EXPECT_EQ(held->GetRefCount(), 2);

    // With two references the data may not be edited in place. The material moves to a copy of its
    // own and drops its reference to the old one, which leaves each with a count of 1.
    material->SetColor(kColor, ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
    const SharedMaterialData* own = material->PeekSharedMaterialData();
    EXPECT_NE(own, held);
    EXPECT_EQ(own->GetRefCount(), 1);
    EXPECT_EQ(held->GetRefCount(), 1);
    // A negative offset means that the sheet lacks the property, so it is checked before
    // GetVectorAt uses it.
    const int offset = held->properties.FindVector(kColor);
    ASSERT_GE(offset, 0);
    // The held data keeps the default blue of 0.25, while the material already answers 1.
    EXPECT_EQ(held->properties.GetVectorAt(offset).z, 0.25f);
    EXPECT_EQ(material->GetColor(kColor).b, 1.0f);
    // The material let go of this data when it split off, so this gives back the last reference.
    held->Release();
}

TEST_F(MaterialTest, OnlyPropertiesThatFeedTheRenderStateMarkItDirty)
{
    Material* material = NewMaterial(PropertyShader());
    // Brings the state up to date and returns the reference at once; what remains is a clean state
    // to start from.
    material->AcquireSharedMaterialData()->Release();
    ASSERT_FALSE(IsStateDirty(*material));
    material->SetColor(kColor, ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(IsStateDirty(*material));
    // The pass says "ZWrite [_ZWriteMode]", so going from 1 to 0 changes the depth-write state.
    // The colour above feeds no state and left the flag alone.
    material->SetFloat(kZWriteMode, 0.0f);
    EXPECT_TRUE(IsStateDirty(*material));
    // Setting the float only marks the state dirty; the hash is renewed by the next acquire. It
    // therefore has to be read before that call to get the old value.
    const int32_t before = material->PeekSharedMaterialData()->stateHash;
    material->AcquireSharedMaterialData()->Release();
    EXPECT_FALSE(IsStateDirty(*material));
    EXPECT_NE(material->PeekSharedMaterialData()->stateHash, before);
}

TEST_F(MaterialTest, KeywordsAreKeptSortedAndEnablingAnEnabledOneChangesNothing)
{
    Material* material = NewMaterial(PropertyShader());
    // Enabled in reverse order, so that the sorted result cannot come from the order of the calls.
    material->EnableKeyword("MAT_B_ON");
    material->EnableKeyword("MAT_A_ON");
    EXPECT_EQ(material->GetShaderKeywords(), "MAT_A_ON MAT_B_ON");
    EXPECT_TRUE(IsStateDirty(*material));

    // Clears the flag left by the two keywords above; otherwise the check after the repeated
    // enable could not tell whether that call changed anything.
    material->AcquireSharedMaterialData()->Release();
    material->EnableKeyword("MAT_A_ON");
    EXPECT_EQ(material->GetShaderKeywords(), "MAT_A_ON MAT_B_ON");
    EXPECT_FALSE(IsStateDirty(*material));
    // An empty keyword is ignored and adds no stray space to the list.
    material->EnableKeyword("");
    EXPECT_EQ(material->GetShaderKeywords(), "MAT_A_ON MAT_B_ON");

    material->DisableKeyword("MAT_B_ON");
    // Disabling a keyword that was not enabled is allowed and has no effect.
    material->DisableKeyword("MAT_NEVER_ON");
    EXPECT_EQ(material->GetShaderKeywords(), "MAT_A_ON");
    // The keyword text and the keyword set in the shared data have to agree after each change.
    EXPECT_TRUE(material->PeekSharedMaterialData()->keywords.IsEnabled(LookupOrAddShaderKeyword("MAT_A_ON")));
}

TEST_F(MaterialTest, TheInstantiatedMaterialBelongsToItsRendererAndIsMadeOncePerCall)
{
    Material* shared = NewMaterial(PropertyShader());
    shared->SetName("Shared");
    shared->SetColor(kColor, ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));
    shared->EnableKeyword("MAT_INSTANCE_ON");
    // A shader serves as the renderer because the tests need only an object with an instance ID to
    // own the copy.
    Shader* renderer = New(OneSubShader("Test/RendererStandIn", DrawablePass("P")));

    LogCapture log;
    Material* copy = Track(Material::GetInstantiatedMaterial(shared, *renderer, 0));
    ASSERT_NE(copy, nullptr);
    // The player is always playing, so the edit-mode warning never shows.
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_STREQ(copy->GetName(), "Shared (Instance)");
    EXPECT_EQ(copy->GetOwnerRendererID(), renderer->GetInstanceID());
    EXPECT_EQ(copy->GetShaderInstanceID(), shared->GetShaderInstanceID());
    EXPECT_EQ(copy->GetColor(kColor).g, 1.0f);
    EXPECT_EQ(copy->GetShaderKeywords(), "MAT_INSTANCE_ON");
    // The copy has shared data of its own, so later edits to it do not reach the shared material.
    EXPECT_NE(copy->PeekSharedMaterialData(), shared->PeekSharedMaterialData());

    // The copy already belongs to this renderer, so it comes back as it is. No new material is
    // made and " (Instance)" is not appended a second time.
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, *renderer, 1), copy);
    // The shared material has no such owner, so every call with it makes another copy. A caller
    // that wants a single instance has to keep the one it got.
    Material* second = Track(Material::GetInstantiatedMaterial(shared, *renderer, 1));
    EXPECT_NE(second, copy);
    EXPECT_STREQ(second->GetName(), "Shared (Instance)");
}

TEST_F(MaterialTest, GettersOfMissingPropertiesGiveNeutralValues)
{
    Material* material = NewMaterial(PropertyShader());
    const FastPropertyName unknown("_NeverDeclared");
    EXPECT_EQ(material->GetFloat(unknown), 0.0f);
    const ColorRGBA color = material->GetColor(unknown);
    EXPECT_EQ(color.r + color.g + color.b + color.a, 0.0f);
    const Vector4f scaleOffset = material->GetTextureScaleAndOffset(unknown);
    // Scale (1, 1) and offset (0, 0) leave texture coordinates unchanged.
    EXPECT_EQ(scaleOffset, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(material->GetTexture(unknown), nullptr);
    // A missing tag is reported as -1, not as 0.
    EXPECT_EQ(material->GetTag(GetShaderTagID("RenderType")), -1);
}

TEST_F(MaterialTest, TexturesAreReadFromTheSavedEntriesOnly)
{
    Material* material = NewMaterial(PropertyShader());
    // Any object stands in for a texture: the material keeps its instance ID.
    Shader* texture = New(OneSubShader("Test/TextureStandIn", DrawablePass("P")));
    material->SetTexture(kMainTex, texture);
    EXPECT_EQ(material->GetTexture(kMainTex), texture);
    const FastPropertyName undeclared("_UndeclaredTex");
    // Unlike an undeclared float, which can be read until the next rebuild, an undeclared texture
    // reads back as null at once: it gets no saved entry, and GetTexture looks nowhere else.
    material->SetTexture(undeclared, texture);
    EXPECT_EQ(material->GetTexture(undeclared), nullptr);

    material->SetTextureScaleAndOffset(kMainTex, Vector2f(2.0f, 3.0f), Vector2f(0.5f, 0.25f));
    // Packed as scale x, scale y, offset x, offset y.
    EXPECT_EQ(material->GetTextureScaleAndOffset(kMainTex), Vector4f(2.0f, 3.0f, 0.5f, 0.25f));
    EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.at(kMainTex.index).m_Offset.x, 0.5f);
}

TEST_F(MaterialTest, ACopyTakesTheSourcesValuesKeywordsAndQueue)
{
    Material* source = NewMaterial(PropertyShader());
    source->SetColor(kColor, ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
    source->EnableKeyword("MAT_COPY_ON");
    // Differs from the shader's 3000, so the copy can only have it from the source material.
    source->SetCustomRenderQueue(2450);
    // Both the key and the value of the tag map are tag IDs, not strings.
    source->GetTagMap()[GetShaderTagID("RenderType")] = GetShaderTagID("Opaque");
    Material* copy = Track(Material::CreateMaterialCopy(*source, 0));
    EXPECT_STREQ(copy->GetName(), source->GetName());
    EXPECT_EQ(copy->GetColor(kColor).b, 1.0f);
    EXPECT_EQ(copy->GetShaderKeywords(), "MAT_COPY_ON");
    EXPECT_EQ(copy->GetActualRenderQueue(), 2450);
    EXPECT_EQ(copy->GetTag(GetShaderTagID("RenderType")), GetShaderTagID("Opaque"));
}

TEST_F(MaterialTest, SetPassOutsideTheShaderAppliesNothing)
{
    Material* material = NewMaterial(PropertyShader());
    PassGlobals globals;
    // The counter runs on for the device, so the test compares against its value at the start.
    const int32_t before = m_Device.GetFrameStats().Backend().setPassCalls;
    // PropertyShader has one subshader with one pass, so 0 is the only index that fits. Each of
    // these calls leaves that range in one place, and none may reach the device.
    EXPECT_EQ(material->SetPass(1, globals), nullptr);
    EXPECT_EQ(material->SetPass(0, globals, 1), nullptr);
    EXPECT_EQ(material->SetPass(-1, globals), nullptr);
    EXPECT_EQ(m_Device.GetFrameStats().Backend().setPassCalls, before);
    EXPECT_EQ(material->GetPassCount(), 1);
    // The material's keywords join the global ones for the pass only.
    material->EnableKeyword("MAT_PASS_ON");
    material->SetPass(0, globals);
    EXPECT_EQ(m_Device.GetFrameStats().Backend().setPassCalls, before + 1);
    EXPECT_TRUE(globals.keywords.IsEmpty());
}

TEST_F(MaterialTest, TheEmptyAndDefaultMaterialsAreCachedAndHidden)
{
    Material* empty = Track(Material::GetEmptyMaterial());
    // The second call returns the same object, which is why tracking it once is enough.
    EXPECT_EQ(Material::GetEmptyMaterial(), empty);
    EXPECT_EQ(empty->GetHideFlags(), 61u);
    EXPECT_EQ(empty->GetShader(), m_ErrorShader);
    Material* fallback = Track(Material::GetDefaultMaterial());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetShader(), m_ErrorShader);
    Shader* renderer = New(OneSubShader("Test/RendererStandIn", DrawablePass("P")));
    // Without a shared material the default one is copied, so the instance takes its name from the
    // fallback.
    Material* instance = Track(Material::GetInstantiatedMaterial(nullptr, *renderer, 1));
    EXPECT_STREQ(instance->GetName(), (std::string(fallback->GetName()) + " (Instance)").c_str());
}

namespace
{
// Runs the fixture without an error shader, so that a material with no shader has nothing to fall
// back on.
class MaterialWithoutErrorShaderTest : public MaterialFixture
{
protected:
    bool WantsErrorShader() const override { return false; }
};
}  // namespace

TEST_F(MaterialWithoutErrorShaderTest, AMaterialWithoutShaderDrawsNothingWithOneError)
{
    LogCapture log;
    Material* material = Track(Material::NewRuntimeMaterial());
    material->SetName("Bare");
    PassGlobals globals;
    EXPECT_EQ(material->SetPass(0, globals), nullptr);
    // The failure repeats on every call but is logged only by the first, so a material drawn each
    // frame does not flood the log.
    EXPECT_EQ(material->SetPass(0, globals), nullptr);
    EXPECT_EQ(log.CountOf("Material 'Bare' has no shader to draw with; it draws nothing."), 1u);
    EXPECT_EQ(material->GetPassCount(), 0);
    // The default material is built on the error shader; without that shader there is none, and
    // callers get null.
    EXPECT_EQ(Material::GetDefaultMaterial(), nullptr);
}
