// A material's texture property as its sheet sees the texture it names: a texture with nothing on
// the device to sample (never initialised, or destroyed) leaves the property on its default, with
// no error, while the material keeps naming it; once the texture holds pixels, the material's
// next build binds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/PropertyValueResolution.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/MaterialTestFixture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"

namespace MaterialTextureChecks
{
const FastPropertyName kMainTex("_MainTex");

class MaterialTextureTest : public MaterialFixture
{
protected:
    void TearDown() override
    {
        for (int32_t id : m_Textures)
            if (Object* texture = Object::IDToPointer(id))
                DestroyObjectImmediate(texture, true);
        MaterialFixture::TearDown();
    }

    Texture2D* NewTexture()
    {
        auto* texture =
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Textures.push_back(texture->GetInstanceID());
        return texture;
    }

    // The material's own entry for the texture and what a 2D sampler of it binds.
    static ShaderTextureProperty EntryOf(Material& material)
    {
        const ShaderPropertySheet& sheet = material.GetSharedMaterialData().properties;
        const int offset = sheet.FindTexture(kMainTex);
        EXPECT_GE(offset, 0);
        return offset >= 0 ? sheet.GetTextureAt(offset) : ShaderTextureProperty();
    }
    static int32_t BoundID(Material& material)
    {
        return ResolveTextureForDimension(&material.GetSharedMaterialData().properties, nullptr, kMainTex,
                                          kTexDim2D)
            .textureID;
    }

private:
    std::vector<int32_t> m_Textures;
};

TEST_F(MaterialTextureTest, ATextureWithNothingToSampleLeavesThePropertyOnItsDefaultWithoutAnError)
{
    Shader* shader = PropertyShader();
    Material* bare = NewMaterial(shader);
    const int32_t defaultBinding = BoundID(*bare);

    enum class Case
    {
        kNeverInitialised,
        kDestroyed,
    };
    for (const Case c : {Case::kNeverInitialised, Case::kDestroyed})
    {
        SCOPED_TRACE(c == Case::kDestroyed ? "destroyed" : "never initialised");
        LogCapture log;
        Texture2D* texture = NewTexture();
        if (c == Case::kDestroyed)
        {
            ASSERT_TRUE(texture->Initialize(4, 4, kTexFormatAlpha8, 0, 1, -1, 0));
        }
        const int32_t textureID = texture->GetInstanceID();
        Material* material = NewMaterial(shader);
        material->SetTexture(kMainTex, texture);
        if (c == Case::kDestroyed)
            DestroyObjectImmediate(texture, true);
        // The build a load's after-load gives the material, as when its texture comes after it.
        material->AfterLoad(kAfterLoadFromFile);

        EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
        EXPECT_EQ(EntryOf(*material).textureID, 0);
        EXPECT_EQ(EntryOf(*material).boundDimension, kTexDimNone);
        EXPECT_EQ(BoundID(*material), defaultBinding);
        EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.at(kMainTex.index).m_Texture, textureID)
            << "the material still names its texture";
    }
}

TEST_F(MaterialTextureTest, OnceTheTextureHoldsPixelsTheMaterialsNextBuildBindsIt)
{
    LogCapture log;
    Texture2D* texture = NewTexture();
    Material* material = NewMaterial(PropertyShader());
    material->SetTexture(kMainTex, texture);
    ASSERT_EQ(EntryOf(*material).textureID, 0);

    // As a dynamic font sizes its glyph texture in its own after-load.
    ASSERT_TRUE(texture->Initialize(16, 8, kTexFormatAlpha8, 0, 1, -1, 0));
    material->AfterLoad(kAfterLoadFromFile);
    const ShaderTextureProperty entry = EntryOf(*material);
    EXPECT_EQ(entry.textureID, texture->GetTextureID());
    EXPECT_EQ(entry.boundDimension, kTexDim2D);
    EXPECT_EQ(BoundID(*material), texture->GetTextureID());
    EXPECT_EQ(material->GetTexture(kMainTex), texture);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}
}  // namespace MaterialTextureChecks
