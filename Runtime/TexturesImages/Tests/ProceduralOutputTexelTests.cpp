// Texels of generated outputs, through the queue and its worker, against outside references:
// stb_perlin for the noise, the input texture's own pixels for image inputs, and the graph's
// channels for the channel shuffles.
#include <gtest/gtest.h>
#include <stb/stb_perlin.h>

#include <cmath>
#include <vector>

#include "Runtime/TexturesImages/Tests/ProceduralMaterialTestSupport.h"
#include "Tools/DataBuilder/SubstancePackageWriter.h"

namespace
{
// Has to agree with the "$outputsize" of 4 in NoiseOfSeed: 2 to the power 4 is 16.
constexpr int kNoiseSide = 16;

void SetInput(ProceduralMaterial& material, const char* name, float x, float y = 0.0f)
{
    // Writes the first two components in any case, so a call with one value sets the second to 0.
    // A name that matches no input changes nothing.
    for (SubstanceInput& input : material.GetData().m_Inputs)
        if (input.name == name)
        {
            input.value.scalar[0] = x;
            input.value.scalar[1] = y;
        }
}

// What graph "Blend"'s noise output holds at texel (x, y) of a 16 x 16 output for `seed`.
int ExpectedNoise(int x, int y, int seed)
{
    // Sampled at texel centres: x = 0 gives u = 0.03125, which the factor 4 below turns into noise
    // coordinate 0.125.
    float u = (float(x) + 0.5f) / kNoiseSide;
    float v = (float(y) + 0.5f) / kNoiseSide;
    // The seed picks a slice of 3D noise, seed 7 the one at z = 7.5. Noise runs from about -1 to 1
    // and is moved to 0 to 255, so a noise of 0 gives 127.5, rounded to 128.
    return int(std::lround(255.0f * (0.5f + 0.5f * stb_perlin_noise3(u * 4.0f, v * 4.0f, float(seed) + 0.5f, 0, 0, 0))));
}

class ProceduralTexelTest : public ProceduralMaterialTest
{
protected:
    // Loads a new material for each seed, so two results come from separate generations. Index 1
    // is output 202, the noise, in the default pair.
    std::vector<uint8_t> NoiseOfSeed(int seed)
    {
        ProceduralMaterial* material = NewBlendMaterial([seed](ProceduralMaterial& m) {
            SetInput(m, "$outputsize", 4, 4);
            SetInput(m, "$randomseed", float(seed));
        });
        Finish();
        return LastUploadOf(*material->GetTextures()[1]);
    }
};
}  // namespace

TEST_F(ProceduralTexelTest, NoiseTexelsArePerlinNoiseAtTexelCentres)
{
    const std::vector<uint8_t> seven = NoiseOfSeed(7);
    // Smaller levels may follow; the full-size one takes the first 16 * 16 * 4 = 1024 bytes.
    ASSERT_GE(seven.size(), size_t(kNoiseSide * kNoiseSide * 4));
    for (int y = 0; y < kNoiseSide; ++y)
        for (int x = 0; x < kNoiseSide; ++x)
            EXPECT_NEAR(seven[size_t((y * kNoiseSide + x) * 4)], ExpectedNoise(x, y, 7), 1) << x << "," << y;
    // Shows that the seed really reaches the noise and is not ignored.
    EXPECT_NE(NoiseOfSeed(8), seven);
}

TEST_F(ProceduralTexelTest, UsageModesAndAlphaSourcesShuffleTheChannels)
{
    // Output 201 (the blend) inverts its green; output 202 (noise) takes its alpha from the
    // blend's red.
    ProceduralTexture* blend = NewOutputTexture(201, 1);
    ProceduralTexture* noise = NewOutputTexture(202, 2);
    blend->SetLightmapFormat(4);
    noise->GetOutputRecord().AlphaSource = 1;
    // The second pair keeps the default channel settings under the same graph and inputs, and so
    // serves as the reference.
    ProceduralTexture* plainBlend = NewOutputTexture(201, 1);
    ProceduralTexture* plainNoise = NewOutputTexture(202, 2);
    auto configure = [](ProceduralMaterial& m) {
        // 2 to the power 3 gives 8 x 8 outputs, the 64 texels compared below.
        SetInput(m, "$outputsize", 3, 3);
        // Red and green of the tint differ, so a channel taken from the wrong place would show.
        SetInput(m, "tint", 0.2f, 0.6f);
    };
    NewBlendMaterial(configure, {blend, noise});
    NewBlendMaterial(configure, {plainBlend, plainNoise});
    Finish();

    const std::vector<uint8_t> shuffled = LastUploadOf(*blend);
    const std::vector<uint8_t> graph = LastUploadOf(*plainBlend);
    const std::vector<uint8_t> alphaFed = LastUploadOf(*noise);
    const std::vector<uint8_t> noiseGraph = LastUploadOf(*plainNoise);
    ASSERT_EQ(shuffled.size(), graph.size());
    ASSERT_EQ(alphaFed.size(), noiseGraph.size());
    for (size_t texel = 0; texel < 64; ++texel)
    {
        const size_t i = texel * 4;
        EXPECT_EQ(shuffled[i], graph[i]);
        // Inverting may round differently from the reference, hence one step of tolerance;
        // channels merely copied must match exactly.
        EXPECT_NEAR(shuffled[i + 1], 255 - graph[i + 1], 1) << texel;
        EXPECT_EQ(alphaFed[i], noiseGraph[i]);
        EXPECT_EQ(alphaFed[i + 3], graph[i]) << "alpha from the blend's red, " << texel;
    }
}

namespace
{
// Graph "Picture" of package 78: output 401 shows image input "picture" (UID 301) at the size
// of "$outputsize" (2, 2): 4 x 4.
std::vector<uint8_t> PicturePackage()
{
    SubstancePackageGraph graph;
    graph.prototypeName = "Picture";
    graph.inputs = {{301, "picture", 5, {}}, {302, "$outputsize", 8, {2, 2, 0, 0}}};
    SubstancePackageNode image;
    image.kind = 4;
    // Refers to the graph's input at index 0, "picture"; reordering the inputs above would break
    // this.
    image.references[0] = SubstanceInputReference(0);
    graph.nodes = {image};
    graph.outputs = {{401, 0}};
    return WriteSubstancePackage({78, {graph}});
}

class ProceduralImageInputTest : public ProceduralMaterialTest
{
protected:
    ProceduralImageInputTest()
    {
        const std::vector<uint8_t> bytes = PicturePackage();
        // The base constructor has filled the archive with graph "Blend"; its bytes are replaced
        // before any material is loaded from it.
        archive->SetPackageBytes(bytes.data(), bytes.size());
    }
    // Sets up the material by hand, because LoadBlendMaterial takes its name and inputs from graph
    // "Blend", and returns the output with its generation already finished.
    ProceduralTexture* PictureOf(Texture2D* texture)
    {
        ProceduralTexture* output = NewOutputTexture(401, 1);
        output->GetOutputRecord().AlphaSourceIsGrayscale = false;  // alpha is the picture's own
        ProceduralMaterial* material = ProduceMaterial();
        ProceduralMaterialData& data = material->GetData();
        data.m_PrototypeName = "Picture";
        SubstanceInput picture;
        picture.name = "picture";
        picture.type = 8;
        picture.internalType = 5;
        // This identifier and the internal type must match the package's entry for "picture", as
        // 302 and 8 must for "$outputsize".
        picture.internalIdentifier = 301;
        picture.alteredTexturesUID = {401};
        // Without a texture the input gets ID 0, which refers to nothing.
        picture.value.texture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
        SubstanceInput size;
        size.name = "$outputsize";
        size.internalType = 8;
        size.internalIdentifier = 302;
        size.value.scalar[0] = size.value.scalar[1] = 2;
        data.m_Inputs = {picture, size};
        data.m_Flags = kProceduralAllOutputsDirty;
        material->GetTextures() = {PPtr<ProceduralTexture>(output)};
        material->GetSubstancePackage() = PPtr<SubstanceArchive>(archive);
        // The error expected for an undecodable texture quotes this name.
        material->SetName("Framed");
        material->AfterLoad(0);
        Finish();
        return output;
    }
};
}  // namespace

TEST_F(ProceduralImageInputTest, AnImageInputShowsItsTextureFlippedVertically)
{
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(4, 4, kTexFormatRGBA32, 0, 1, -1, 0));
    const std::vector<uint8_t> source = CoordinateImage(4, 4, 9);
    // The last argument counts pixels, 4 x 4, not bytes.
    ASSERT_TRUE(texture->SetPixels32(0, reinterpret_cast<const ColorRGBA32*>(source.data()), 16));

    const std::vector<uint8_t> shown = LastUploadOf(*PictureOf(texture));
    ASSERT_GE(shown.size(), 64u);
    // Row y of the output is row 3 - y of the source: the output's first texel, at byte 0, comes
    // from source byte 48. Image values are copied, so they must match exactly.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(shown[size_t((y * 4 + x) * 4 + c)], source[size_t(((3 - y) * 4 + x) * 4 + c)]) << x << "," << y;
    EXPECT_EQ(CountReports(), 0u);
}

TEST_F(ProceduralImageInputTest, ACompressedTextureWithoutADecoderFillsTheInputRed)
{
    Texture2D* compressed = NewTexture();
    ASSERT_TRUE(compressed->Initialize(4, 4, kTexFormatDXT1, 0, 1, -1, 0));
    const std::vector<uint8_t> shown = LastUploadOf(*PictureOf(compressed));
    ASSERT_GE(shown.size(), 64u);
    // All 16 texels of the full-size level must be opaque red: the generation still delivers an
    // output, and the failure is reported in the log.
    for (int texel = 0; texel < 16; ++texel)
        EXPECT_EQ(std::vector<uint8_t>(shown.begin() + texel * 4, shown.begin() + texel * 4 + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_TRUE(log.Contains("ProceduralMaterial(Framed): Texture input is compressed in undecompressable format, you should switch it "
                             "to RAW, then reimport the material",
                             kLogTypeError));
}
