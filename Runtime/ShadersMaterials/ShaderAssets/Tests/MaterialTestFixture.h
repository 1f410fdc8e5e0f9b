#pragma once

#include <string>
#include <vector>

#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderTestFixture.h"

// Materials on the shader fixture's test device; every material made through Track is
// destroyed afterwards (track the cached ones too) and the caches are forgotten.
class MaterialFixture : public ShaderAssetFixture
{
protected:
    void TearDown() override
    {
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        Material::ForgetCachedMaterials();
        ShaderAssetFixture::TearDown();
    }

    Material* Track(Material* material)
    {
        if (material != nullptr)
            m_Materials.push_back(material->GetInstanceID());
        return material;
    }
    Material* NewMaterial(Shader* shader) { return Track(Material::CreateMaterial(shader, 0)); }

    // A shader with a colour, a float that feeds the depth-write state, a texture and a
    // "Transparent" queue tag.
    Shader* PropertyShader()
    {
        return New(ShaderAssetTest::ShaderText(
            "Test/Props", " Properties {\n  _Color (\"Color\", Color) = (1, 0.5, 0.25, 1)\n"
                          "  _ZWriteMode (\"ZWrite\", Float) = 1\n  _MainTex (\"Tex\", 2D) = \"white\" {}\n }\n"
                          " SubShader { Tags { \"Queue\" = \"Transparent\" }\n" +
                              ShaderAssetTest::DrawablePass("P", "ZWrite [_ZWriteMode]") + " }\n"));
    }

private:
    std::vector<int32_t> m_Materials;
};
