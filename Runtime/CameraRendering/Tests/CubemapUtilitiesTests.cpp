/*
 * Checks the cubemap convolve and blend calls by recording the quads they draw, not by reading
 * pixels. A recording device notes the pass, target surface, mip, face, corner directions and
 * depth of each quad, and the tests compare that list with the expected drawing order. The fixture
 * names the passes itself: it builds small shaders whose vertex program text is the pass name and
 * registers them with a script mapper. InstallCubeShaders must therefore run before a test expects
 * drawing; calls made ahead of it exercise the failure results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/CubeDrawContext.h"
#include "Runtime/CameraRendering/CubemapUtilities.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/CameraRendering/Tests/PassNamingDevice.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
// Every cube quad: the pass that drew it ("blend", "copy" or "blur"), its target and its
// texture coordinates.
struct CubeQuad
{
    std::string pass;
    // Compared by address with a render texture's color surface, to tell the source from the
    // destination.
    RenderSurface* target;
    int32_t mip;
    int32_t face;
    // Three floats per corner in the order sent, so a full quad holds twelve.
    std::vector<float> directions;
    // The z of the latest vertex; each corner overwrites the one before, so one value stands for
    // the whole quad.
    float depth;
};

// Records first and then forwards each call to the base class, so the base still sees the full
// sequence.
class CubeQuadDevice : public PassNamingDevice
{
public:
    // Opens a new record that the coordinate and vertex calls after it fill in. Target, mip and
    // face are read here, so they must be bound before the quad begins.
    void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings) override
    {
        const RenderTargetSetup& targets = BoundTargets();
        quads.push_back({currentPass, targets.color[0], targets.mipLevel, targets.cubeFace, {}, 0.0f});
        PassNamingDevice::ImmediateBegin(primitiveType, bindings);
    }
    void ImmediateTexCoordAll(float x, float y, float z) override
    {
        // Coordinates sent before the first quad, or just after a test cleared the list, have no
        // record to join.
        if (!quads.empty())
            quads.back().directions.insert(quads.back().directions.end(), {x, y, z});
        PassNamingDevice::ImmediateTexCoordAll(x, y, z);
    }
    void ImmediateVertex(float x, float y, float z) override
    {
        if (!quads.empty())
            quads.back().depth = z;
        PassNamingDevice::ImmediateVertex(x, y, z);
    }
    std::vector<CubeQuad> quads;
};

class CubemapUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The caps are global, so they are copied before the changes below and put back at the end
        // of TearDown.
        m_SavedCaps = GetGraphicsCaps();
        EnableTestRenderTextures(GetGraphicsCaps());
        GetGraphicsCaps().hasRenderTextureMipMaps = true;
        GetGraphicsCaps().hasRenderToCubemap = true;
        // NewShader also lists this shader in m_Shaders, so TearDown destroys it with the others.
        Shader::SetDefault(NewShader("Hidden/InternalErrorShader", "ERROR"));
        m_Mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kScriptMapper, m_Mapper);
    }
    // Takes things down from user to used: materials and textures first, then the mapper, and the
    // shaders last.
    void TearDown() override
    {
        // The lookup can give null, because a test may end without having made all three
        // materials.
        for (const char* name : {"Hidden/CubeBlend", "Hidden/CubeCopy", "Hidden/CubeBlur"})
            if (Material* material = GetCubeUtilityMaterialIfMade(name))
                DestroyObjectImmediate(material, true);
        ForgetCubeUtilityMaterials();
        for (RenderTexture* texture : m_Textures)
            DestroyObjectImmediate(texture, true);
        Material::ForgetCachedMaterials();
        // The context slot is emptied before the mapper is deleted, so it never holds a dangling
        // pointer.
        SetManagerInContext(kScriptMapper, nullptr);
        DeleteObject(m_Mapper);
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        // The default was one of the shaders just destroyed, so the pointer has to go too.
        Shader::SetDefault(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
    }

    // Builds a script with one subshader and one pass, where the program argument becomes the
    // vertex program text that the device reports as the pass name. The fixture owns the result.
    Shader* NewShader(const std::string& name, const std::string& program)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript("Shader \"" + name + "\" {\n SubShader {\n  Pass { Program \"vp\" { SubProgram { \"" + program +
                          "\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n }\n}\n");
        m_Shaders.push_back(shader);
        return shader;
    }
    void InstallCubeShaders()
    {
        // Each pair holds the name the shader is looked up by, then its pass name.
        const char* const names[][2] = {{"Hidden/CubeBlend", "blend"}, {"Hidden/CubeCopy", "copy"}, {"Hidden/CubeBlur", "blur"}};
        for (const auto& entry : names)
            m_Mapper->GetShaders().Add(NewShader(entry[0], entry[1]), entry[0]);
    }
    RenderTexture* NewCube(int size)
    {
        auto* texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetDepthFormat(kDepthFormatNone);
        texture->SetDimension(RenderTexture::kDimensionCube);
        texture->SetMipMap(true);
        // With automatic generation off, the lower mips get their content from explicit draws,
        // which are what the tests count.
        texture->SetGenerateMips(false);
        texture->Create();
        m_Textures.push_back(texture);
        return texture;
    }
    // "<pass> <dest|src> <mip>" per mip, in the order drawn, one entry per run of faces.
    std::vector<std::string> MipSequence(RenderTexture& source, RenderTexture& destination) const
    {
        std::vector<std::string> sequence;
        std::string last;
        for (const CubeQuad& quad : m_Device.quads)
        {
            // A surface that is neither of the two shows up as "?" and makes the comparison fail
            // visibly.
            const char* into = quad.target == destination.GetColorSurface() ? "dest"
                               : quad.target == source.GetColorSurface()    ? "src"
                                                                            : "?";
            std::string entry = quad.pass + " " + into + " " + std::to_string(quad.mip);
            // Six faces of one mip give six equal entries in a row and are kept as one. An entry
            // that returns after a different one is listed again.
            if (entry != last)
                sequence.push_back(entry);
            last = entry;
        }
        return sequence;
    }

    CubeQuadDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;
    std::vector<RenderTexture*> m_Textures;
    GraphicsCaps m_SavedCaps;
};
}  // namespace

// A 128 cube from mip 1 with finishing: the blur alternates (odd mips into the destination, even
// into the source), the finishing copies mip 0 and the even mips across and then rewrites the
// source's mips 1 to 7 from the destination; the chain is complete.
TEST_F(CubemapUtilitiesTest, ConvolvingA128CubeAlternatesTheBlurAndFinishesTheChain)
{
    InstallCubeShaders();
    RenderTexture* source = NewCube(128);
    RenderTexture* destination = NewCube(128);
    // With -1 as the last mip, the blur runs to the end of the chain: 128 halves seven times to
    // reach 1, giving mips 1 to 7.
    EXPECT_EQ(CubemapConvolve(source, destination, 0, kCubemapAllFaces, 1, -1, true), 1);

    const std::vector<std::string> expected = {
        "blur dest 1", "blur src 2", "blur dest 3", "blur src 4", "blur dest 5", "blur src 6", "blur dest 7",
        "copy dest 0", "copy dest 2", "copy dest 4", "copy dest 6",
        "copy src 1",  "copy src 2", "copy src 3",  "copy src 4", "copy src 5",  "copy src 6", "copy src 7"};
    EXPECT_EQ(MipSequence(*source, *destination), expected);
    // 18 entries of six faces make 108 quads. MipSequence merges faces, so only this count shows a
    // face left out or drawn twice.
    EXPECT_EQ(m_Device.quads.size(), expected.size() * 6);
    // Each quad lies a step nearer than the one before.
    for (size_t i = 1; i < m_Device.quads.size(); ++i)
        ASSERT_FLOAT_EQ(m_Device.quads[i - 1].depth - m_Device.quads[i].depth, 1.0f / 65536.0f) << i;
    // The first quad already lies one step in front of depth 1, so the 108th lies at 1 -
    // 108/65536.
    EXPECT_FLOAT_EQ(m_Device.quads[0].depth, 1.0f - 1.0f / 65536.0f);
    // NewCube sets no filter mode, so the trilinear filtering on both textures is checked as a
    // result of the call.
    EXPECT_EQ(source->GetSettings().m_FilterMode, GLTextureSettings::kFilterTrilinear);
    EXPECT_EQ(destination->GetSettings().m_FilterMode, GLTextureSettings::kFilterTrilinear);
    EXPECT_EQ(RenderTexture::GetActive(0), nullptr);
}

// Face 5 closes the chain: a mask without it never completes it. A 1 x 1 cube has nothing to
// blur. Null textures and missing shaders give -1 and draw nothing.
TEST_F(CubemapUtilitiesTest, ConvolveResultsForPartialMasksTinyCubesAndMissingInputs)
{
    RenderTexture* source = NewCube(128);
    RenderTexture* destination = NewCube(128);
    // Runs before the shaders are installed, so their absence is the cause of this -1. The null
    // cases come after the install, which leaves the null texture as their only cause.
    EXPECT_EQ(CubemapConvolve(source, destination, 0, kCubemapAllFaces, 1, -1, true), -1);
    InstallCubeShaders();
    EXPECT_EQ(CubemapConvolve(nullptr, destination, 0, kCubemapAllFaces, 1, -1, true), -1);
    EXPECT_EQ(CubemapConvolve(source, nullptr, 0, kCubemapAllFaces, 1, -1, true), -1);
    EXPECT_TRUE(m_Device.quads.empty());

    // Mask 1 selects face 0 alone, so the call draws but returns 0, not 1.
    EXPECT_EQ(CubemapConvolve(source, destination, 0, 1, 1, -1, true), 0);
    for (const CubeQuad& quad : m_Device.quads)
        ASSERT_EQ(quad.face, 0);

    m_Device.quads.clear();
    RenderTexture* tiny = NewCube(1);
    RenderTexture* tinyDestination = NewCube(1);
    EXPECT_EQ(CubemapConvolve(tiny, tinyDestination, 0, kCubemapAllFaces, 1, -1, true), 0);
    // Copies are allowed here. Only a blur is ruled out, since the cube has just mip 0 and the
    // blur starts at mip 1.
    for (const CubeQuad& quad : m_Device.quads)
        EXPECT_NE(quad.pass, "blur");
}

// The probes' per-update step (one face, mip 1, no finishing) blurs that one quad and copies
// it back into the source.
TEST_F(CubemapUtilitiesTest, TheSingleFaceStepBlursMipOneAndCopiesItBack)
{
    InstallCubeShaders();
    RenderTexture* source = NewCube(64);
    RenderTexture* destination = NewCube(64);
    // The mip range 1 to 1 ends the blur after one level, and the result is 0 because face 5 is
    // not in the mask.
    EXPECT_EQ(CubemapConvolve(source, destination, 1, 1, 1, 1, false), 0);
    EXPECT_EQ(MipSequence(*source, *destination), (std::vector<std::string>{"blur dest 1", "copy src 1"}));
    // The sequence above would look the same for six faces, so the count proves that just one was
    // drawn.
    EXPECT_EQ(m_Device.quads.size(), 2u);
}

// The blend draws every face of every mip down to 1 x 1 with the blend pass; the quad's corners
// carry the face's directions (face 0: +X).
TEST_F(CubemapUtilitiesTest, BlendDrawsEveryFaceAndMip)
{
    RenderTexture* a = NewCube(32);
    RenderTexture* b = NewCube(32);
    RenderTexture* destination = NewCube(32);
    // Without its shader the blend reports false.
    EXPECT_FALSE(CubemapBlend(a, b, *destination, 0.25f));
    InstallCubeShaders();
    EXPECT_TRUE(CubemapBlend(a, b, *destination, 1.7f));
    // 32, 16, 8, 4, 2 and 1 make six mips, each with six faces.
    ASSERT_EQ(m_Device.quads.size(), 6u * 6u);
    for (size_t i = 0; i < m_Device.quads.size(); ++i)
    {
        EXPECT_EQ(m_Device.quads[i].pass, "blend");
        // All faces of a mip come before the next mip: quad 13 is mip 2, face 1.
        EXPECT_EQ(m_Device.quads[i].mip, int32_t(i / 6));
        EXPECT_EQ(m_Device.quads[i].face, int32_t(i % 6));
    }
    // x stays 1 at all four corners while y and z go round (1, 1), (-1, 1), (-1, -1) and (1, -1).
    EXPECT_EQ(m_Device.quads[0].directions,
              (std::vector<float>{1, 1, 1, 1, -1, 1, 1, -1, -1, 1, 1, -1}));
    Material* blend = GetCubeUtilityMaterial("Hidden/CubeBlend");
    ASSERT_NE(blend, nullptr);
    // The weight passed was 1.7, so it is clamped to 1 before it reaches the material.
    EXPECT_FLOAT_EQ(blend->GetFloat(FastPropertyName("_value")), 1.0f);
}
