/*
 * Writes lighting objects into serialized files, reads them back and compares the values, for the
 * current layouts and for older ones. BuildScene() fills live objects and hands them to the file
 * builder, while BuildOlderScene() stores small stand-alone structs under the class IDs of the
 * real classes. The test writes both byte arrays to a temporary folder, opens them as
 * SerializedFile and reads each object by the path ID it was added under. The `checked` flag of a
 * read tells which way it went: false for the class's own layout, true for the stored type tree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/Lighting/Tests/LightProbeFixture.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

// Scene data as the data builder writes it, read back the way a load reads it: through the
// class's own layout when the stored type tree matches, through the stored tree when an older
// build wrote it. When ORVEX_LIGHTING_SEED_FOLDER names a folder, the files are also written
// there (the fuzz target's seed corpus comes from this).
namespace
{
// An older light layout, stored under Light's class ID. The member initialisers are the values
// that go into the file, and the names passed to Transfer() are what the reading class matches its
// own fields against. Renaming or reordering them changes the layout being tested.
struct StoredVersion5Light
{
    int32_t type = kLightSpot;
    ColorRGBA color = ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f);
    float intensity = 0.5f;
    float range = 12.0f;
    float spotAngle = 40.0f;
    float indirectIntensity = 0.25f;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version goes into the stored data, so the reader can tell that older values need
        // converting, such as the intensity of 0.5 that is expected back as 1.0.
        transfer.SetVersion(5);
        transfer.Transfer(type, "m_Type");
        transfer.Transfer(color, "m_Color");
        transfer.Transfer(intensity, "m_Intensity");
        transfer.Transfer(range, "m_Range");
        transfer.Transfer(spotAngle, "m_SpotAngle");
        transfer.Transfer(indirectIntensity, "m_IndirectIntensity");
    }
};

// An older render settings layout with a single ambient colour and no ambient mode. The test
// expects it back as flat ambient, with the same colour in the ground colour.
struct StoredVersion1RenderSettings
{
    bool fog = true;
    ColorRGBA ambient = ColorRGBA(0.2f, 0.2f, 0.2f, 1.0f);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(fog, "m_Fog");
        // The bool takes one byte, so padding is added before the colour to keep it aligned.
        transfer.Align();
        transfer.Transfer(ambient, "m_Ambient");
    }
};

// An older lightmap settings layout. It holds two default lightmaps, so the array length can be
// checked, and a mode of 2, which is expected back as 1.
struct StoredVersion3LightmapSettings
{
    std::vector<LightmapData> lightmaps = std::vector<LightmapData>(2);
    int32_t mode = 2;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        transfer.Transfer(lightmaps, "m_Lightmaps");
        transfer.Transfer(mode, "m_LightmapsMode");
    }
};

class StoredLightingDataTest : public LightingTest
{
protected:
    // Fills one object of each class with values that differ from one another, then serializes
    // them in the chosen byte order. The path IDs given to AddObject() are the keys the test reads
    // by, so the two must change together.
    std::vector<uint8_t> BuildScene(bool bigEndian = false)
    {
        LightProbeFixture fixture;
        LightProbes* probes = New<LightProbes>();
        probes->SetName("probes");
        probes->SetData(fixture.data, fixture.coefficients);
        Light* light = New<Light>();
        light->Reset();
        light->GetWritableLightData().m_Type = kLightDirectional;
        light->GetWritableLightData().m_Shadows.m_Type = 2;
        RenderSettings* settings = New<RenderSettings>();
        settings->Reset();
        settings->m_Fog = true;
        settings->m_FogMode = kFogLinear;
        LightmapSettings* lightmaps = New<LightmapSettings>();
        lightmaps->Reset();
        lightmaps->SetLightProbes(probes);
        // Two renderers are split between two systems: system 0 has one renderer, and system 1 has
        // one starting at index 1, which matches systemId 1 on renderer 1. The counts and ranges
        // have to agree with the array sizes if the mapping is to stay consistent.
        EnlightenSceneMapping& mapping = lightmaps->GetEnlightenSceneMapping();
        mapping.m_Renderers.resize(2);
        mapping.m_Renderers[1].systemId = 1;
        mapping.m_Systems.resize(2);
        mapping.m_Systems[0].rendererSize = 1;
        mapping.m_Systems[1].rendererIndex = 1;
        mapping.m_Systems[1].rendererSize = 1;
        mapping.m_SystemAtlases.resize(1);
        mapping.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{0, 2, 1});

        SerializedFileBuildOptions options;
        options.bigEndian = bigEndian;
        SerializedFileBuilder builder(options);
        builder.AddObject(1, *probes);
        builder.AddObject(2, *light);
        builder.AddObject(3, *settings);
        builder.AddObject(4, *lightmaps);
        Skybox* skybox = New<Skybox>();
        // IDs 5 to 7 belong to the older scene, so an ID names one object across both files.
        builder.AddObject(8, *skybox);
        return builder.Build();
    }

    // A scene written by an older build: each class's stored tree is its older layout.
    static std::vector<uint8_t> BuildOlderScene()
    {
        SerializedFileBuilder builder;
        StoredVersion5Light oldLight;
        builder.AddValue(5, Light::kClassID, oldLight, "Light");
        StoredVersion1RenderSettings oldSettings;
        builder.AddValue(6, RenderSettings::kClassID, oldSettings, "RenderSettings");
        StoredVersion3LightmapSettings oldLightmaps;
        builder.AddValue(7, LightmapSettings::kClassID, oldLightmaps, "LightmapSettings");
        return builder.Build();
    }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // Binary mode keeps the bytes as they are on platforms that translate line ends. The
        // stream closes on return, so the file is complete before it is opened for reading.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Reads the object stored under `pathID` into a new T, whose type has to fit the stored class.
    // `checked` is set by the run and passed back to the caller; the type tree it also reports is
    // not needed here.
    template <class T>
    T* Read(SerializedFile& file, SerializedObjectReadRun& run, int64_t pathID, bool& checked)
    {
        T* object = New<T>();
        const TypeTree* tree = nullptr;
        run.Read(file, pathID, &tree, &checked, *object);
        return object;
    }
};

TEST_F(StoredLightingDataTest, BuiltSceneDataReadsBackIncludingOlderLayouts)
{
    // Declared before the file guards, so it is destroyed after them and the files are released
    // before their folder goes away.
    TemporaryFolder folder;
    const std::string path = folder.Child("level0");
    const std::string olderPath = folder.Child("level1");
    WriteBytes(path, BuildScene());
    WriteBytes(olderPath, BuildOlderScene());
    if (const char* seeds = std::getenv("ORVEX_LIGHTING_SEED_FOLDER"))
    {
        WriteBytes(std::string(seeds) + "/scene-lighting.assets", BuildScene());
        WriteBytes(std::string(seeds) + "/older-scene-lighting.assets", BuildOlderScene());
        WriteBytes(std::string(seeds) + "/big-endian-scene-lighting.assets", BuildScene(true));
        std::vector<uint8_t> truncated = BuildScene();
        // Keeps the first three fifths of the bytes, for example 600 of 1000, so the file ends
        // before its data does.
        truncated.resize(truncated.size() * 3 / 5);
        WriteBytes(std::string(seeds) + "/truncated-scene-lighting.assets", truncated);
    }

    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    // Releases the file on every way out of the test, including the early return of a failed
    // ASSERT.
    struct ReleaseFile
    {
        SerializedFile* file;
        ~ReleaseFile() { file->Release(); }
    } release{file};
    ASSERT_EQ(kSerializedFileOpened, file->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1));
    {
        // The inner block ends the run before the guard releases the file it reads from.
        SerializedObjectReadRun run(*file, false, false);
        // Starts as the opposite of the expected value, so the check below passes only if the read
        // wrote the flag.
        bool checked = true;

        LightProbes* probes = Read<LightProbes>(*file, run, 1, checked);
        EXPECT_FALSE(checked);
        EXPECT_EQ(5, probes->GetTetrahedronCount());
        EXPECT_EQ(4, probes->GetProbeCount());
        EXPECT_STREQ("probes", probes->GetName());
        // The search begins with no known cell; the position lies inside the first tetrahedron, so
        // cell 0 is expected back.
        int cell = -1;
        float weights[4];
        float extrusion = 0.0f;
        SphericalHarmonicsL2 result;
        probes->GetInterpolatedProbe(Vector3f(0.4f, 0.5f, 0.3f), cell, weights, extrusion, result, 1.0f);
        EXPECT_EQ(0, cell);

        Light* light = Read<Light>(*file, run, 2, checked);
        EXPECT_EQ(kLightDirectional, light->GetLightData().m_Type);
        EXPECT_EQ(2, light->GetLightData().m_Shadows.m_Type);

        RenderSettings* settings = Read<RenderSettings>(*file, run, 3, checked);
        EXPECT_TRUE(settings->m_Fog);
        EXPECT_EQ(kFogLinear, settings->m_FogMode);

        LightmapSettings* lightmaps = Read<LightmapSettings>(*file, run, 4, checked);
        EXPECT_EQ(2, lightmaps->GetEnlightenSceneMapping().GetSystemCount());
        ASSERT_EQ(1u, lightmaps->GetEnlightenSceneMapping().m_TerrainChunks.size());

        Skybox* skybox = Read<Skybox>(*file, run, 8, checked);
        EXPECT_TRUE(skybox->GetEnabled());
        EXPECT_EQ(skybox->GetMaterial(), nullptr);

    }
    SerializedFile* older = NewLabeled<SerializedFile>(kMemSerialization);
    ReleaseFile releaseOlder{older};
    ASSERT_EQ(kSerializedFileOpened, older->InitializeRead(olderPath, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1));
    {
        SerializedObjectReadRun run(*older, false, false);
        // Starts false here, for the same reason as the true above.
        bool checked = false;
        Light* oldLight = Read<Light>(*older, run, 5, checked);
        EXPECT_TRUE(checked) << "the older layout goes through its stored tree";
        EXPECT_EQ(1.0f, oldLight->GetLightData().m_Intensity);   // doubled, gamma space
        EXPECT_EQ(0.25f, oldLight->GetBounceIntensity());
        EXPECT_EQ(0.5f, oldLight->GetLightData().m_Color.g);

        RenderSettings* oldSettings = Read<RenderSettings>(*older, run, 6, checked);
        EXPECT_TRUE(checked);
        EXPECT_EQ(kAmbientFlat, oldSettings->m_AmbientMode);
        EXPECT_FLOAT_EQ(0.2f, oldSettings->m_AmbientGroundColor.b);

        LightmapSettings* oldLightmaps = Read<LightmapSettings>(*older, run, 7, checked);
        EXPECT_TRUE(checked);
        EXPECT_EQ(1, oldLightmaps->GetLightmapsMode());
        EXPECT_EQ(2u, oldLightmaps->GetLightmaps().size());
    }
}
}  // namespace
