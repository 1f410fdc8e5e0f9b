/*
 * Checks that ComputeGIMaterialHash depends on the values a material holds and not on how they got
 * there. Two materials of one shared shader are filled in opposite orders with different textures
 * and must hash alike, then one float or the lightmap flags change and the hashes must differ. The
 * fixture makes the shader on first use, records each material, and tears down materials, then
 * caches, then the shader.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/Lighting/GI/GIInputHashes.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

namespace
{
// Compares all 16 bytes, so a difference in any part of the fingerprint counts.
bool SameHash(const Hash128& a, const Hash128& b)
{
    return std::memcmp(a.bytes, b.bytes, 16) == 0;
}

// The GI's material fingerprint over materials of a shader without properties, so that only
// what a test sets is saved.
class GIMaterialHashTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Materials are destroyed while their shader still exists, and the shader itself goes
        // last, after the cached materials and shaders are dropped.
        for (Material* material : m_Materials)
            DestroyObjectImmediate(material, true);
        DestroyTestObjects();
        Material::ForgetCachedMaterials();
        Shader::ShutdownShaders();
        if (m_Shader != nullptr)
            DestroyObjectImmediate(m_Shader, true);
    }
    Material* NewMaterial()
    {
        // Only the first call builds the shader. Later materials share it, so two fingerprints can
        // differ only through what the test sets.
        if (m_Shader == nullptr)
        {
            m_Shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            m_Shader->SetScript(
                "Shader \"Test/Plain\" {\n"
                " Properties { _Glossiness (\"G\", Float) = 0 _Color (\"C\", Color) = (1,1,1,1)"
                " _MainTex (\"T\", 2D) = \"white\" {} }\n"
                " SubShader { Pass { Program \"vp\" { SubProgram { \"ok\" } } Program \"fp\" { SubProgram { \"ok\" } } } }\n"
                "}\n");
        }
        Material* material = Material::CreateMaterial(m_Shader, 0);
        m_Materials.push_back(material);
        return material;
    }

    TessarineTestDevice m_Device{kGfxRendererMetal};
    Shader* m_Shader = nullptr;
    std::vector<Material*> m_Materials;
};
}  // namespace

// The order in which properties were added does not matter; replacing a texture without
// changing its scale or offset changes nothing; a changed value does.
TEST_F(GIMaterialHashTest, TheFingerprintIgnoresOrderAndTextureIdentity)
{
    // A null material is accepted and gives the default-constructed hash.
    EXPECT_TRUE(SameHash(ComputeGIMaterialHash(nullptr), Hash128()));
    RenderTextureStandIn* first = NewRenderTexture();
    RenderTextureStandIn* second = NewRenderTexture();
    Material* a = NewMaterial();
    a->SetFloat(FastPropertyName("_Glossiness"), 0.5f);
    a->SetColor(FastPropertyName("_Color"), ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f));
    a->SetTexture(FastPropertyName("_MainTex"), first);
    Material* b = NewMaterial();
    b->SetTexture(FastPropertyName("_MainTex"), second);
    b->SetColor(FastPropertyName("_Color"), ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f));
    b->SetFloat(FastPropertyName("_Glossiness"), 0.5f);
    EXPECT_TRUE(SameHash(ComputeGIMaterialHash(a), ComputeGIMaterialHash(b)));

    b->SetFloat(FastPropertyName("_Glossiness"), 0.6f);
    EXPECT_FALSE(SameHash(ComputeGIMaterialHash(a), ComputeGIMaterialHash(b)));
    // Putting 0.5 back makes b match a again, so the next difference can come from the lightmap
    // flags alone.
    b->SetFloat(FastPropertyName("_Glossiness"), 0.5f);
    b->SetLightmapFlags(2);
    EXPECT_FALSE(SameHash(ComputeGIMaterialHash(a), ComputeGIMaterialHash(b)));
}
