/*
 * Tests the GI meta pass helpers: which pass is chosen, which control vectors a draw leaves in the
 * pass globals, which materials count as emissive, and how rendering declines when no usable
 * device is current. Shaders are assembled from script text, one pass block per MetaTestPass call,
 * and control vectors are read back by name through GlobalVector. The current device, the default
 * meta material and the default shader are shared state, so tests and teardown put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Tests/PassNamingDevice.h"
#include "Runtime/Lighting/GI/GIMetaPass.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Pass indices follow the order in which the returned blocks are joined, which lets a test predict
// the index it expects.
std::string MetaTestPass(const char* lightMode)
{
    return std::string("  Pass { Tags { \"LightMode\" = \"") + lightMode +
           "\" } Program \"vp\" { SubProgram { \"ok\" } } Program \"fp\" { SubProgram { \"ok\" } } }\n";
}

Vector4f GlobalVector(const char* name)
{
    const ShaderPropertySheet& sheet = GetPassGlobals()->properties;
    const int offset = sheet.FindVector(FastPropertyName(name));
    // The tests expect components of 0 or 1, so -1 in each one makes a property that was never set
    // fail the comparison instead of passing as zero.
    return offset >= 0 ? sheet.GetVectorAt(offset) : Vector4f(-1.0f, -1.0f, -1.0f, -1.0f);
}

class GIMetaPassTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The default meta material exists only if a test caused it to be made. It is destroyed
        // first and then forgotten, so that the next test does not pick up a dead object.
        if (Material* material = GetDefaultMetaMaterial())
            DestroyObjectImmediate(material, true);
        ForgetDefaultMetaMaterial();
        for (Material* material : m_Materials)
            DestroyObjectImmediate(material, true);
        Material::ForgetCachedMaterials();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        Shader::SetDefault(nullptr);
    }
    Material* NewMaterial(const std::string& passes)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript("Shader \"Test/Meta\" {\n SubShader {\n" + passes + " }\n}\n");
        m_Shaders.push_back(shader);
        Material* material = Material::CreateMaterial(shader, 0);
        m_Materials.push_back(material);
        return material;
    }

    PassNamingDevice m_Device;
    std::vector<Shader*> m_Shaders;
    std::vector<Material*> m_Materials;
};
}  // namespace

// The meta pass is the last "META" pass of the active sub-shader.
TEST_F(GIMetaPassTest, TheMetaPassIsTheLastMetaPass)
{
    Material* material =
        NewMaterial(MetaTestPass("Always") + MetaTestPass("Meta") + MetaTestPass("ForwardBase") + MetaTestPass("Meta"));
    // The passes are Always 0, Meta 1, ForwardBase 2 and Meta 3, so a search that stopped at the
    // first match would give 1. A shader without a meta pass gives -1.
    EXPECT_EQ(FindMetaPass(*material), 3);
    EXPECT_EQ(FindMetaPass(*NewMaterial(MetaTestPass("ForwardBase"))), -1);
}

// Flags 8 drive the vertex control's x, without it y; the fragment control follows the mode
// and the emission flags.
TEST_F(GIMetaPassTest, TheFlagsSetTheControlVectors)
{
    // The object list is null with a count of 0: the control vectors are set even when there is
    // nothing to draw.
    DrawGIObjectsMetaPass(kGIMetaVertexControlX, nullptr, 0, kGIMetaModeAlbedo);
    EXPECT_EQ(GlobalVector("orvex_MetaVertexControl"), Vector4f(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(GlobalVector("orvex_MetaFragmentControl"), Vector4f(1.0f, 0.0f, 0.0f, 0.0f));
    // This call leaves out the vertex X flag, so both vectors must move from x to y, which also
    // shows that the values of the first call do not linger.
    DrawGIObjectsMetaPass(kGIMetaRealtimeEmission, nullptr, 0, kGIMetaModeEmission);
    EXPECT_EQ(GlobalVector("orvex_MetaVertexControl"), Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(GlobalVector("orvex_MetaFragmentControl"), Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
}

// Emission flags 2 take materials whose lightmap flags have bit 0 and not bit 2 (1 yes; 5 and 2
// no); flags 4 take bit 1 without bit 2.
TEST_F(GIMetaPassTest, EmissionSelectsMaterialsByTheirLightmapFlags)
{
    Material* material = NewMaterial(MetaTestPass("Meta"));
    // Both answers are checked for each value. 3 has bits 0 and 1 and is both realtime and baked,
    // while 6 has bits 1 and 2, and bit 2 rules out the baked answer that 2 alone gets.
    const struct
    {
        uint32_t lightmapFlags;
        bool realtime;
        bool baked;
    } cases[] = {{1, true, false}, {5, false, false}, {2, false, true}, {6, false, false}, {3, true, true}, {0, false, false}};
    for (const auto& c : cases)
    {
        material->SetLightmapFlags(c.lightmapFlags);
        EXPECT_EQ(MaterialHasRealtimeEmission(*material), c.realtime) << c.lightmapFlags;
        EXPECT_EQ(MaterialHasBakedEmission(*material), c.baked) << c.lightmapFlags;
    }
}

// Without a device, or on the null device, albedo reports it and emission declines quietly.
TEST_F(GIMetaPassTest, WithoutADeviceNothingIsRendered)
{
    // The fill value makes a write visible: the first byte is read back at the end and must still
    // be 0xAB.
    std::vector<uint8_t> destination(16 * 16 * 4, 0xAB);
    SetGfxDevice(nullptr);
    {
        LogCapture log;
        EXPECT_FALSE(RenderGIAlbedo(16, 16, nullptr, 0, destination.data(), 0, 0, 0, true, nullptr));
        EXPECT_TRUE(log.Contains("Error: Global Illumination requires a graphics device to render albedo.", kLogTypeError));
        // The albedo error is cleared so that the count after the emission call covers that call
        // alone.
        log.Clear();
        EXPECT_FALSE(RenderGIEmission(16, 16, nullptr, 0, destination.data(), 0, 0, 2, true, nullptr));
        EXPECT_EQ(log.Count(), 0u);
    }
    SetGfxDevice(&m_Device);
    RecordingGfxDevice nullDevice(kGfxRendererNull);
    SetGfxDevice(&nullDevice);
    {
        LogCapture log;
        EXPECT_FALSE(RenderGIEmission(16, 16, nullptr, 0, destination.data(), 0, 0, 2, true, nullptr));
        EXPECT_EQ(log.Count(), 0u);
        EXPECT_FALSE(RenderGIAlbedo(16, 16, nullptr, 0, destination.data(), 0, 0, 0, true, nullptr));
        EXPECT_EQ(log.Count(), 1u);
    }
    // nullDevice is local to this test, so the current device must point elsewhere before it goes
    // out of scope.
    SetGfxDevice(&m_Device);
    EXPECT_EQ(destination[0], 0xAB);
}
