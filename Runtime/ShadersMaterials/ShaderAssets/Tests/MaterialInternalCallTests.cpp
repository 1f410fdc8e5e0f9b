#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Managed/EngineAPI/MaterialInternalCalls.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ShadersMaterials/ShaderAssets/EngineMaterialInternalCalls.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/MaterialTestFixture.h"

using namespace ShaderAssetTest;

// The managed side's view of the calls: each resolves through the runtime by its signature.
namespace ManagedMaterial
{
ORVEX_MATERIAL_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
const FastPropertyName kColor("_Color");

XelcorString* Text(const char* text) { return reinterpret_cast<XelcorString*>(System::String::FromUtf8(text)); }

std::string ExceptionClassOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& exception)
    {
        return xelcor_api_class_get_name(xelcor_api_object_get_class(exception.Exception()));
    }
    return "(no exception)";
}

// The runtime started once with the engine's Material calls registered by name.
class MaterialInternalCallTest : public MaterialFixture
{
protected:
    static void SetUpTestSuite()
    {
        static bool started = false;
        if (started)
            return;
        started = true;
        xelcor_api_init("ShaderAssets Tests");
        size_t count = 0;
        const xelcor::InternalCallEntry* calls = GetEngineMaterialInternalCalls(count);
        for (size_t i = 0; i < count; ++i)
            xelcor::AddInternalCall(calls[i].name, calls[i].function);
    }
    // A managed wrapper bound to the object, as the engine makes one.
    static XelcorObject* WrapperOf(Object* object)
    {
        XelcorObject* wrapper = xelcor::NewObject(OrvexEngine::Object::Class());
        return BindManagedWrapper(wrapper, object);
    }
};
}  // namespace

TEST_F(MaterialInternalCallTest, EachCallReachesItsMaterialOperation)
{
    Shader* shader = PropertyShader();
    Material* material = NewMaterial(m_ErrorShader);
    XelcorObject* self = WrapperOf(material);

    ManagedMaterial::Material_set_shader::Invoke(self, WrapperOf(shader));
    EXPECT_EQ(material->GetShader(), shader);
    EXPECT_EQ(material->GetCustomRenderQueue(), 3000);

    OrvexEngine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    ManagedMaterial::Material_INTERNAL_CALL_SetColor::Invoke(self, Text("_Color"), &red);
    EXPECT_EQ(material->GetColor(kColor).r, 1.0f);
    OrvexEngine::Color read{};
    ManagedMaterial::Material_INTERNAL_CALL_GetColor::Invoke(self, Text("_Color"), &read);
    EXPECT_EQ(read.g, 0.0f);
    EXPECT_EQ(read.a, 1.0f);

    ManagedMaterial::Material_SetFloat::Invoke(self, Text("_ZWriteMode"), 0.5f);
    EXPECT_EQ(material->GetFloat(FastPropertyName("_ZWriteMode")), 0.5f);
    EXPECT_TRUE(ManagedMaterial::Material_HasProperty::Invoke(self, Text("_MainTex")));
    EXPECT_FALSE(ManagedMaterial::Material_HasProperty::Invoke(self, Text("_Nothing")));

    material->SetTextureScaleAndOffset(FastPropertyName("_MainTex"), Vector2f(2.0f, 4.0f), Vector2f(0.0f, 0.0f));
    OrvexEngine::Vector2 offset{0.25f, 0.75f};
    ManagedMaterial::Material_INTERNAL_CALL_SetTextureOffset::Invoke(self, Text("_MainTex"), &offset);
    OrvexEngine::Vector4 scaleOffset{};
    ManagedMaterial::Material_Internal_GetTextureScaleAndOffset::Invoke(self, Text("_MainTex"), &scaleOffset);
    EXPECT_EQ(scaleOffset.x, 2.0f);
    EXPECT_EQ(scaleOffset.y, 4.0f);
    EXPECT_EQ(scaleOffset.z, 0.25f);
    EXPECT_EQ(scaleOffset.w, 0.75f);

    EXPECT_EQ(ManagedMaterial::Material_GetTexture::Invoke(self, Text("_MainTex")), nullptr);
    // Any object stands in for a texture; its existing wrapper comes back.
    Shader* texture = New(OneSubShader("Test/TextureStandIn", DrawablePass("P")));
    XelcorObject* textureWrapper = WrapperOf(texture);
    material->SetTexture(FastPropertyName("_MainTex"), texture);
    EXPECT_EQ(ManagedMaterial::Material_GetTexture::Invoke(self, Text("_MainTex")), textureWrapper);

    ManagedMaterial::Material_EnableKeyword::Invoke(self, Text("MAT_CALL_B"));
    ManagedMaterial::Material_EnableKeyword::Invoke(self, Text("MAT_CALL_A"));
    ManagedMaterial::Material_DisableKeyword::Invoke(self, Text("MAT_CALL_B"));
    ManagedMaterial::Material_EnableKeyword::Invoke(self, nullptr);
    EXPECT_EQ(material->GetShaderKeywords(), "MAT_CALL_A");

    XelcorObject* created = xelcor::NewObject(OrvexEngine::Object::Class());
    ManagedMaterial::Material_Internal_CreateWithMaterial::Invoke(created, self);
    auto* copy = static_cast<Material*>(GetNativePointerFromManagedObject(created));
    ASSERT_NE(copy, nullptr);
    Track(copy);
    EXPECT_NE(copy, material);
    EXPECT_EQ(copy->GetHideFlags(), 0u);
    EXPECT_EQ(copy->GetColor(kColor).r, 1.0f);
    EXPECT_EQ(copy->GetShaderKeywords(), "MAT_CALL_A");
    EXPECT_EQ(GetInstanceIDFromManagedObject(created), copy->GetInstanceID());
}

TEST_F(MaterialInternalCallTest, ANullMaterialRaisesTheNullReferenceExceptionInEveryCall)
{
    OrvexEngine::Color color{};
    OrvexEngine::Vector2 offset{};
    OrvexEngine::Vector4 scaleOffset{};
    XelcorString* name = Text("_Color");
    const std::function<void()> calls[] = {
        [&] { ManagedMaterial::Material_set_shader::Invoke(nullptr, nullptr); },
        [&] { ManagedMaterial::Material_INTERNAL_CALL_SetColor::Invoke(nullptr, name, &color); },
        [&] { ManagedMaterial::Material_INTERNAL_CALL_GetColor::Invoke(nullptr, name, &color); },
        [&] { ManagedMaterial::Material_GetTexture::Invoke(nullptr, name); },
        [&] { ManagedMaterial::Material_Internal_GetTextureScaleAndOffset::Invoke(nullptr, name, &scaleOffset); },
        [&] { ManagedMaterial::Material_INTERNAL_CALL_SetTextureOffset::Invoke(nullptr, name, &offset); },
        [&] { ManagedMaterial::Material_SetFloat::Invoke(nullptr, name, 1.0f); },
        [&] { ManagedMaterial::Material_HasProperty::Invoke(nullptr, name); },
        [&] {
            ManagedMaterial::Material_Internal_CreateWithMaterial::Invoke(
                xelcor::NewObject(OrvexEngine::Object::Class()), nullptr);
        },
        [&] { ManagedMaterial::Material_EnableKeyword::Invoke(nullptr, name); },
        [&] { ManagedMaterial::Material_DisableKeyword::Invoke(nullptr, name); },
    };
    int index = 0;
    for (const std::function<void()>& call : calls)
        EXPECT_EQ(ExceptionClassOf(call), "NullReferenceException") << "call " << index++;

    // A wrapper whose material was destroyed counts as null too.
    Material* material = NewMaterial(m_ErrorShader);
    XelcorObject* dead = xelcor::NewObject(OrvexEngine::Object::Class());
    reinterpret_cast<ManagedWrapperLayout*>(dead)->instanceID = material->GetInstanceID();
    EXPECT_EQ(ExceptionClassOf([&] { ManagedMaterial::Material_SetFloat::Invoke(dead, name, 1.0f); }),
              "NullReferenceException");
}

TEST_F(MaterialInternalCallTest, ANullPropertyNameIsRefusedWithAnArgumentException)
{
    Material* material = NewMaterial(PropertyShader());
    XelcorObject* self = WrapperOf(material);
    EXPECT_EQ(ExceptionClassOf([&] { ManagedMaterial::Material_SetFloat::Invoke(self, nullptr, 1.0f); }),
              "ArgumentException");
    EXPECT_EQ(ExceptionClassOf([&] { ManagedMaterial::Material_HasProperty::Invoke(self, nullptr); }),
              "ArgumentException");
}
