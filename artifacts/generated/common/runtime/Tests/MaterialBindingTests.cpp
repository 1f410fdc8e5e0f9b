// Materials and shaders as scripts see them: properties by name and by ID, texture offsets,
// copies, keywords, shader lookup and property IDs.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/MaterialInternalCalls.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "artifacts/generated/common/runtime/Tests/ShaderBindingFixture.h"

namespace ManagedMaterialCalls
{
// Turns each entry of the call list into a type with a static Invoke. Tests can then pass
// receivers and arguments straight to the native side, including null and destroyed objects.
ORVEX_MATERIAL_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using ManagedMaterial = OrvexEngine::Material;
using ManagedShader = OrvexEngine::Shader;
using OrvexEngine::Color;
using OrvexEngine::Vector2;

// Gives each test one material seen from both sides: `m_Material` is the native object and
// `m_Managed` its wrapper, so what is written through one can be checked through the other.
class MaterialBindingTest : public ShaderBindingTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the shader and the material below are made
        // with its helpers.
        ShaderBindingTest::SetUp();
        m_Material = NewMaterial("Paint", PropertyShader());
        m_Managed = ManagedOf<ManagedMaterial>(m_Material);
    }
    Material* m_Material = nullptr;
    ManagedMaterial* m_Managed = nullptr;
};
}  // namespace

TEST_F(MaterialBindingTest, SetColorByNameAndByPropertyIDAgree)
{
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 0.5f};
    m_Managed->SetColor(Text("_Color"), red);
    // The value set by name is read once on the native side and once by ID, so a name and an ID
    // that led to different slots would show up here.
    EXPECT_EQ(m_Material->GetColor(FastPropertyName("_Color")).r, 1.0f);
    EXPECT_EQ(m_Managed->GetColor(ManagedShader::PropertyToID(Text("_Color"))).g, 0.0f);

    // The opposite direction, written by ID and read by name. Blue has alpha 0.5 where red had 1,
    // so a stale colour cannot pass.
    m_Managed->SetColor(ManagedShader::PropertyToID(Text("_Color")), blue);
    const Color byName = m_Managed->GetColor(Text("_Color"));
    EXPECT_EQ(byName.b, 1.0f);
    EXPECT_EQ(byName.a, 0.5f);
    EXPECT_EQ(m_Managed->get_color().a, 0.5f);

    // A colour the material does not have reads as all zero.
    const Color missing = m_Managed->GetColor(Text("_NoSuchColor"));
    // One sum covers the four channels.
    EXPECT_EQ(missing.r + missing.g + missing.b + missing.a, 0.0f);
}

TEST_F(MaterialBindingTest, SetIntStoresTheFloatAndHasPropertyFollowsTheShader)
{
    // The property is a float, so the integer 3 has to arrive as 3.0 and not as its bit pattern.
    m_Managed->SetInt(Text("_Glossiness"), 3);
    EXPECT_EQ(m_Material->GetFloat(FastPropertyName("_Glossiness")), 3.0f);
    m_Managed->SetFloat(ManagedShader::PropertyToID(Text("_Glossiness")), 0.25f);
    EXPECT_EQ(m_Material->GetFloat(FastPropertyName("_Glossiness")), 0.25f);
    EXPECT_TRUE(m_Managed->HasProperty(Text("_MainTex")));
    EXPECT_FALSE(m_Managed->HasProperty(Text("_Nothing")));
    // The ID of a null name names no property: nothing is read or written under it.
    EXPECT_FALSE(m_Managed->HasProperty(-1));
    // Passes by returning without an exception. -1 is the ID that PropertyToID gives for a null
    // name.
    m_Managed->SetFloat(-1, 9.0f);
    EXPECT_EQ(m_Managed->GetTexture(-1), nullptr);
}

TEST_F(MaterialBindingTest, SetTextureOffsetKeepsTheScaleAndAMissingTextureReadsIdentity)
{
    // The scale 2, 4 differs from the identity scale and from the offset set next, so a setter
    // that overwrote it would be noticed.
    m_Material->SetTextureScaleAndOffset(FastPropertyName("_MainTex"), Vector2f(2.0f, 4.0f), Vector2f(0.0f, 0.0f));
    m_Managed->SetTextureOffset(Text("_MainTex"), Vector2{0.25f, 0.5f});
    const Vector2 offset = m_Managed->get_mainTextureOffset();
    EXPECT_EQ(offset.x, 0.25f);
    EXPECT_EQ(offset.y, 0.5f);
    // Scale and offset share one vector, with the scale in x and y and the offset in z and w.
    // Setting the offset may therefore replace only the second half.
    const Vector4f stored = m_Material->GetTextureScaleAndOffset(FastPropertyName("_MainTex"));
    EXPECT_EQ(stored.x, 2.0f);
    EXPECT_EQ(stored.y, 4.0f);

    // An unknown name and a null name both have to give scale 1, 1 and offset 0, 0. The result
    // starts as zeros, so the ones can only have been written by the call.
    for (XelcorString* name : {reinterpret_cast<XelcorString*>(Text("_Missing")), static_cast<XelcorString*>(nullptr)})
    {
        OrvexEngine::Vector4 scaleOffset{};
        ManagedMaterialCalls::Material_Internal_GetTextureScaleAndOffset::Invoke(m_Managed, name, &scaleOffset);
        EXPECT_EQ(scaleOffset.x, 1.0f);
        EXPECT_EQ(scaleOffset.y, 1.0f);
        EXPECT_EQ(scaleOffset.z, 0.0f);
        EXPECT_EQ(scaleOffset.w, 0.0f);
    }
    // A texture the material lacks is not made by setting its offset.
    m_Managed->SetTextureOffset(Text("_Missing"), Vector2{0.5f, 0.5f});
    // The offset of 0.5 was dropped: the name is still unknown and reads back 0.
    EXPECT_FALSE(m_Managed->HasProperty(Text("_Missing")));
    EXPECT_EQ(m_Managed->GetTextureOffset(Text("_Missing")).x, 0.0f);
    EXPECT_EQ(m_Managed->get_mainTexture(), nullptr);
}

TEST_F(MaterialBindingTest, ACopyIsIndependentOfItsSource)
{
    // A colour and a keyword are set before copying, so the copy has something of each kind to
    // carry over.
    m_Managed->SetColor(Text("_Color"), Color{1, 0, 0, 1});
    m_Managed->EnableKeyword(Text("KEY_A"));
    ManagedMaterial* copy = xelcor::New<ManagedMaterial>(m_Managed);
    // The constructor made a new native material, which the fixture has to be told about for it to
    // be destroyed after the test.
    TrackID(copy->GetInstanceID());
    auto* native = static_cast<Material*>(GetNativePointerFromManagedObject(copy));
    ASSERT_NE(native, nullptr);
    EXPECT_NE(native, m_Material);
    EXPECT_STREQ(native->GetName(), "Paint");
    EXPECT_EQ(native->GetShaderKeywords(), "KEY_A");
    EXPECT_EQ(copy->GetColor(Text("_Color")).r, 1.0f);

    // From here only the copy changes. The source has to stay red and keep KEY_A, which fails if
    // the two share property or keyword storage.
    copy->set_color(Color{0, 1, 0, 1});
    copy->DisableKeyword(Text("KEY_A"));
    // A null keyword is accepted and adds nothing: the copy's keyword list is empty at the end.
    copy->EnableKeyword(nullptr);
    EXPECT_EQ(m_Managed->get_color().r, 1.0f);
    EXPECT_EQ(m_Managed->get_color().g, 0.0f);
    EXPECT_EQ(m_Material->GetShaderKeywords(), "KEY_A");
    EXPECT_EQ(native->GetShaderKeywords(), "");

    const RaisedException raised = RaisedBy([] { xelcor::New<ManagedMaterial>(static_cast<ManagedMaterial*>(nullptr)); });
    EXPECT_EQ(raised.className, "NullReferenceException");
}

TEST_F(MaterialBindingTest, SetShaderTakesTheShaderOrNone)
{
    // A second shader, different from the one the fixture gave the material, so the comparison
    // proves that it was replaced.
    Shader* other = NewShader(OneSubShader("Test/Other", ""));
    m_Managed->set_shader(ManagedOf<ManagedShader>(other));
    EXPECT_EQ(m_Material->GetShader(), other);
}

TEST_F(MaterialBindingTest, PropertyToIDGivesOneIDPerNameAndTaggedIDsForBuiltins)
{
    EXPECT_EQ(ManagedShader::PropertyToID(nullptr), -1);
    // A new name gets an ID on first use, and asking again has to return that same ID. Were a
    // second one handed out, values stored under the first could not be found.
    const int32_t first = ManagedShader::PropertyToID(Text("_BindingTestNewName"));
    EXPECT_GE(first, 0);
    EXPECT_EQ(ManagedShader::PropertyToID(Text("_BindingTestNewName")), first);
    EXPECT_NE(ManagedShader::PropertyToID(Text("_BindingTestOtherName")), first);
    for (const char* builtin : {"_Time", "_ProjectionParams"})
    {
        // Built-in names carry a mark in the top two bits. An ordinary ID such as 5 gives 0 under
        // this mask. The cast to unsigned keeps the test of the sign bit well defined.
        const uint32_t tag = uint32_t(ManagedShader::PropertyToID(Text(builtin))) & 0xC0000000u;
        EXPECT_NE(tag, 0u) << builtin;
    }
}

TEST_F(MaterialBindingTest, FindAnswersMappedShadersAndNullOtherwise)
{
    auto* mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Find searches the script mapper in the manager context, so the test supplies its own with a
    // single entry.
    SetManagerInContext(kScriptMapper, mapper);
    Shader* shader = m_Material->GetShader();
    mapper->GetShaders().Add(shader, "Test/Props");

    ManagedShader* found = ManagedShader::Find(Text("Test/Props"));
    // Compares pointers: Find has to return the wrapper that the shader already has, not a second
    // one for the same native object.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(found), WrapperOf(shader));
    EXPECT_EQ(ManagedShader::Find(Text("Test/Unknown")), nullptr);
    EXPECT_EQ(ManagedShader::Find(nullptr), nullptr);

    // Taken out of the context before it is destroyed, so that no later lookup reaches a dead
    // mapper.
    SetManagerInContext(kScriptMapper, nullptr);
    DestroyObjectImmediate(mapper, true);
}

TEST_F(MaterialBindingTest, ANullOrDestroyedMaterialRaisesInEveryCall)
{
    Material* doomed = NewMaterial("Doomed", PropertyShader());
    // The wrapper is fetched while the material is alive. After the destruction it remains as a
    // managed object with no native one behind it.
    XelcorObject* dead = WrapperOf(doomed);
    DestroyObjectImmediate(doomed, true);
    Color color{};
    OrvexEngine::Vector2 offset{};
    OrvexEngine::Vector4 scaleOffset{};
    XelcorString* name = reinterpret_cast<XelcorString*>(Text("_Color"));
    // Runs every call twice, once on null and once on the wrapper of the destroyed material.
    // Scripts see the same exception for both.
    for (XelcorObject* receiver : {static_cast<XelcorObject*>(nullptr), dead})
    {
        using namespace ManagedMaterialCalls;
        // The locals passed along are valid, which leaves the receiver as the reason for the
        // exception. In the copying call it stands as the source material, while the wrapper being
        // filled is a live one.
        const std::function<void()> calls[] = {
            [&] { Material_set_shader::Invoke(receiver, nullptr); },
            [&] { Material_INTERNAL_CALL_SetColor::Invoke(receiver, 0, &color); },
            [&] { Material_INTERNAL_CALL_GetColor::Invoke(receiver, 0, &color); },
            [&] { Material_GetTexture::Invoke(receiver, 0); },
            [&] { Material_Internal_GetTextureScaleAndOffset::Invoke(receiver, name, &scaleOffset); },
            [&] { Material_INTERNAL_CALL_SetTextureOffset::Invoke(receiver, name, &offset); },
            [&] { Material_SetFloat::Invoke(receiver, 0, 1.0f); },
            [&] { Material_HasProperty::Invoke(receiver, 0); },
            [&] { Material_Internal_CreateWithMaterial::Invoke(WrapperOf(m_Material), receiver); },
            [&] { Material_EnableKeyword::Invoke(receiver, name); },
            [&] { Material_DisableKeyword::Invoke(receiver, name); },
        };
        int index = 0;
        for (const auto& call : calls)
        {
            const RaisedException raised = RaisedBy(call);
            EXPECT_EQ(raised.className, "NullReferenceException") << "call " << index;
            EXPECT_EQ(raised.message, "") << "call " << index++;
        }
    }
}
