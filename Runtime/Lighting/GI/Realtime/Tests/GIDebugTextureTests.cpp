#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GISolveScene.h"

namespace
{
constexpr int32_t kTerrainColumns = 2;
constexpr int32_t kTerrainRows = 3;

std::vector<GISolvePoint> PointsLookingUp(int count)
{
    std::vector<GISolvePoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back({{float(i), 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0, 0});
    return points;
}

// Scenes lit by a white light straight down, whose debug textures the tests make.
class GIDebugTextureTest : public GISolveScene
{
protected:
    ~GIDebugTextureTest() override
    {
        for (Texture2D* texture : m_Textures)
            DestroyObjectImmediate(texture, true);
    }

    Texture2D* Make(const Hash128& system, int32_t textype)
    {
        Texture2D* texture = CreateGIDebugTexture(m_Manager, ToGeoGuid(system), textype);
        if (texture != nullptr)
            m_Textures.push_back(texture);
        return texture;
    }
    static std::vector<ColorRGBA32> Texels(Texture2D& texture)
    {
        ImageReference image;
        std::vector<ColorRGBA32> texels;
        if (!texture.GetImageReference(0, 0, image))
            return texels;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
            {
                const uint8_t* p = image.data + size_t(y) * size_t(image.rowBytes) + size_t(x) * 4;
                texels.push_back(ColorRGBA32(p[0], p[1], p[2], p[3]));
            }
        return texels;
    }
    static bool IsWhite(const ColorRGBA32& texel)
    {
        return texel.r == 255 && texel.g == 255 && texel.b == 255 && texel.a == 255;
    }
    static bool IsClear(const ColorRGBA32& texel) { return texel.r == 0 && texel.g == 0 && texel.b == 0 && texel.a == 0; }

    // A 2 x 3 terrain: six chunk systems of one point and the given output size, placed 16
    // texels apart in a 64-texel atlas, the first drawn by the terrain's renderer.
    void MakeTerrain(uint32_t outputSize)
    {
        Mapping().m_Systems.clear();
        Mapping().m_SystemAtlases[0].atlasSize = 64;
        for (int32_t chunk = 0; chunk < kTerrainColumns * kTerrainRows; ++chunk)
        {
            const Hash128 hash = MakeTestHash(0x70 + uint64_t(chunk));
            AddMappedSystem(hash, (chunk % kTerrainColumns) * 16, (chunk / kTerrainColumns) * 16);
            WriteSolveSystemOf(hash, PointsLookingUp(1), {0.0f}, {kInstance}, outputSize);
        }
        AddMappedRenderer(0, kInstance);
        EnlightenTerrainChunksInformation terrain;
        terrain.firstSystemId = 0;
        terrain.numChunksInX = kTerrainColumns;
        terrain.numChunksInY = kTerrainRows;
        Mapping().m_TerrainChunks.push_back(terrain);
        m_Manager.SyncSystems(m_Folder.Path().c_str());
    }

    std::vector<Texture2D*> m_Textures;
};
}  // namespace

// Ten points give rows of three: 3 x 4 texels, the last two clear; each point shows its lighting.
TEST_F(GIDebugTextureTest, InputLightingShowsOneTexelPerPoint)
{
    WriteSolveSystem(PointsLookingUp(10), std::vector<float>(100, 0.0f));
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    RunFrames(2);
    Texture2D* texture = Make(m_System, kGIDebugInputLighting);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetSourceWidth(), 3);
    EXPECT_EQ(texture->GetSourceHeight(), 4);
    EXPECT_EQ(texture->GetName(), std::string("Orvex GI textype:7 (3x4)"));
    const std::vector<ColorRGBA32> texels = Texels(*texture);
    ASSERT_EQ(texels.size(), 12u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(IsWhite(texels[i])) << i;
    EXPECT_TRUE(IsClear(texels[10]));
    EXPECT_TRUE(IsClear(texels[11]));
    EXPECT_EQ(m_Log.Count(), 0u);
}

// The irradiance texture is the system's rectangle of its atlas, read back.
TEST_F(GIDebugTextureTest, IrradianceIsReadBackFromTheAtlas)
{
    WriteSolveSystem(PointsLookingUp(2), {0.0f, 0.0f, 0.0f, 0.0f});
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    RunFrames(2);
    Texture2D* texture = Make(m_System, kGIDebugIrradiance);
    ASSERT_NE(texture, nullptr);
    const std::vector<ColorRGBA32> texels = Texels(*texture);
    ASSERT_EQ(texels.size(), 4u);
    for (int texel = 0; texel < 4; ++texel)
    {
        const uint8_t* atlas = AtlasTexel(0, texel);
        EXPECT_EQ(texels[size_t(texel)].r, atlas[0]) << texel;
        EXPECT_EQ(texels[size_t(texel)].a, atlas[3]) << texel;
    }
    EXPECT_GT(texels[0].a, 0);
}

// A terrain's first system shows the whole terrain: 2 x 3 chunks of 17 x 17 share their edges.
TEST_F(GIDebugTextureTest, ATerrainsIrradianceCoversEveryChunk)
{
    MakeTerrain(17);
    ASSERT_EQ(m_Manager.GetLiveSystems().Size(), 6u);
    RunFrames(2);
    Texture2D* texture = Make(MakeTestHash(0x70), kGIDebugIrradiance);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetSourceWidth(), 33);
    EXPECT_EQ(texture->GetSourceHeight(), 49);
    // Another chunk is no terrain's first system and shows itself only.
    Texture2D* chunk = Make(MakeTestHash(0x71), kGIDebugIrradiance);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->GetSourceWidth(), 17);
}

// Chunk by chunk, each at its own column and row: a chunk of one point is one lit texel over a
// clear one.
TEST_F(GIDebugTextureTest, ATerrainsInputLightingPlacesEachChunk)
{
    MakeTerrain(2);
    AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    RunFrames(2);
    Texture2D* texture = Make(MakeTestHash(0x70), kGIDebugInputLighting);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetSourceWidth(), kTerrainColumns);
    ASSERT_EQ(texture->GetSourceHeight(), kTerrainRows * 2);
    const std::vector<ColorRGBA32> texels = Texels(*texture);
    for (int32_t row = 0; row < kTerrainRows * 2; ++row)
        for (int32_t column = 0; column < kTerrainColumns; ++column)
        {
            const ColorRGBA32& texel = texels[size_t(row * kTerrainColumns + column)];
            EXPECT_EQ(row % 2 == 0 ? IsWhite(texel) : IsClear(texel), true) << column << ", " << row;
        }
}

TEST_F(GIDebugTextureTest, UnsupportedTypesAndSystemsWithoutDataGiveNoTexture)
{
    WriteSolveSystem(PointsLookingUp(2), {0.0f, 0.0f, 0.0f, 0.0f});
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    EXPECT_EQ(Make(m_System, 5), nullptr);
    EXPECT_EQ(Make(m_System, kGIDebugNone), nullptr);
    // No albedo was rendered without a device.
    EXPECT_EQ(Make(m_System, kGIDebugAlbedo), nullptr);
    EXPECT_EQ(Make(MakeTestHash(0x99), kGIDebugInputLighting), nullptr);
    EXPECT_EQ(m_Log.Count(), 0u);
}
