/*
 * Runs GPU skinning through the device and compares the captured vertices with the same skinning
 * done by glm on the CPU. Skin uploads the bone matrices to a pose buffer, writes the bone data,
 * starts the skinning and reads the output buffer back; Expected computes the reference from the
 * same tables. The way the matrices reach the shader is chosen from the global capabilities when a
 * pose buffer is filled, so ForceMethod has to run before the first upload to a new pose buffer.
 * SetUp saves those capabilities and TearDown restores them. The last test needs no device and
 * hands the generated shader text to an outside compiler.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TransformFeedbackSkinningGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr int kVertexCount = 4;
// 0x1 alone captures positions. All three bits together give position, normal and tangent: 3 + 3 +
// 4 = 10 floats or 40 bytes a vertex.
constexpr uint32_t kAllChannels = 0x1 | 0x2 | 0x80;

// Ten floats without padding, so sizeof is the 40-byte stride, and the order is also that of the
// output when all channels are captured.
struct SourceVertex
{
    float position[3];
    float normal[3];
    float tangent[4];
};

const SourceVertex kVertices[kVertexCount] = {
    {{0.5f, -1.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
    {{-1.5f, 0.25f, 0.0f}, {0.6f, 0.0f, 0.8f}, {0.0f, 0.0f, 1.0f, -1.0f}},
    {{3.0f, 2.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}},
    {{0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.6f, 0.8f, -1.0f}},
};

// Per vertex: up to four bones (index, weight); weights sum to 1.
struct Influence
{
    int32_t index[4];
    float weight[4];
};
// The highest index is 8, so a pose needs at least 9 bones. Zero weights and differing index
// orders are there to show a mixed-up index or weight.
const Influence kInfluences[kVertexCount] = {
    {{3, 1, 0, 5}, {0.5f, 0.25f, 0.125f, 0.125f}},
    {{0, 8, 2, 4}, {0.7f, 0.3f, 0.0f, 0.0f}},
    {{6, 7, 8, 1}, {0.25f, 0.25f, 0.25f, 0.25f}},
    {{2, 3, 4, 5}, {1.0f, 0.0f, 0.0f, 0.0f}},
};

std::vector<glm::mat4> Bones(int count, float phase)
{
    std::vector<glm::mat4> bones;
    for (int i = 0; i < count; ++i)
    {
        // Each bone turns about z, stretches z and moves, so no two are alike. Bone 2 at phase 0
        // turns by 0.6, scales z by 1.2 and moves by (1, -0.5, 1). The phase changes the pose
        // between updates, so matrices left over from an earlier update give wrong vertices.
        const float angle = 0.3f * float(i) + phase;
        glm::mat4 m(1.0f);
        // glm indexes columns: m[3] is the translation, not the last row.
        m[0] = glm::vec4(std::cos(angle), std::sin(angle), 0.0f, 0.0f);
        m[1] = glm::vec4(-std::sin(angle), std::cos(angle), 0.0f, 0.0f);
        m[2] = glm::vec4(0.0f, 0.0f, 1.0f + 0.1f * float(i), 0.0f);
        m[3] = glm::vec4(0.5f * float(i), -0.25f * float(i), 1.0f, 1.0f);
        bones.push_back(m);
    }
    return bones;
}

std::vector<Matrix4x4f> AsEngineMatrices(const std::vector<glm::mat4>& bones)
{
    std::vector<Matrix4x4f> matrices(bones.size());
    // The 16 floats are copied in glm's column order without a transpose, which relies on the
    // engine matrix storing its elements in the same order.
    for (size_t i = 0; i < bones.size(); ++i)
        std::memcpy(matrices[i].GetPtr(), glm::value_ptr(bones[i]), sizeof(float) * 16);
    return matrices;
}

// The skinned vertex by glm: the weighted bone matrices applied to position, normal and tangent.
std::vector<float> Expected(const std::vector<glm::mat4>& bones, int bonesPerVertex)
{
    std::vector<float> out;
    for (int v = 0; v < kVertexCount; ++v)
    {
        glm::mat4 blended(0.0f);
        for (int b = 0; b < bonesPerVertex; ++b)
        {
            // One bone means full weight, whatever the table says. With two bones vertex 0 has 0.5
            // + 0.25 = 0.75 in all, and nothing here scales that up to 1, so a shader that
            // renormalised the weights would not match.
            const float weight = bonesPerVertex == 1 ? 1.0f : kInfluences[v].weight[b];
            if (b == 0 || weight > 0.0f)
                blended += bones[kInfluences[v].index[b]] * weight;
        }
        const SourceVertex& s = kVertices[v];
        const glm::vec3 position = glm::vec3(blended * glm::vec4(s.position[0], s.position[1], s.position[2], 1.0f));
        // w = 0 keeps the translation out of directions. The blended matrix may scale, so the
        // result is brought back to unit length.
        const glm::vec3 normal = glm::normalize(glm::vec3(blended * glm::vec4(s.normal[0], s.normal[1], s.normal[2], 0.0f)));
        const glm::vec3 tangent =
            glm::normalize(glm::vec3(blended * glm::vec4(s.tangent[0], s.tangent[1], s.tangent[2], 0.0f)));
        // The tangent's w is copied from the source unchanged; only its direction is skinned.
        const float values[10] = {position.x, position.y, position.z, normal.x, normal.y, normal.z,
                                  tangent.x,  tangent.y,  tangent.z,  s.tangent[3]};
        out.insert(out.end(), values, values + 10);
    }
    return out;
}

// Bone data as the device reads it: weights then indices (4 and 2 bones), or one index.
std::vector<uint8_t> BoneData(int bonesPerVertex)
{
    std::vector<uint8_t> data;
    auto append = [&](const void* p, size_t n) {
        data.insert(data.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    for (const Influence& influence : kInfluences)
    {
        // A vertex takes 4 bytes for one bone (an index without a weight), 16 for two and 32 for
        // four.
        if (bonesPerVertex == 1)
            append(influence.index, 4);
        else
        {
            append(influence.weight, 4 * static_cast<size_t>(bonesPerVertex));
            append(influence.index, 4 * static_cast<size_t>(bonesPerVertex));
        }
    }
    return data;
}

// A GL entry point has no room for user data, so the counter and the real function are globals.
// gRealGenTextures must be set before CountGenTextures goes into the API table.
int gGeneratedTextures = 0;
PFNGLGENTEXTURESPROC gRealGenTextures = nullptr;
void CountGenTextures(GLsizei count, GLuint* textures)
{
    gGeneratedTextures += count;
    gRealGenTextures(count, textures);
}
}  // namespace

class TransformFeedbackSkinningTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!Api().Caps().hasGPUSkinning)
            GTEST_SKIP() << "no transform feedback";
        // Saved before a test changes the global capabilities.
        m_SavedCaps = GetGraphicsCaps();
        m_Source = Device().CreateVertexBuffer();
        Device().UpdateBuffer(m_Source, 0, sizeof(SourceVertex), sizeof(kVertices), kVertices, 0);
        m_Output = Device().CreateVertexBuffer();
        // Null data asks for storage only: 40 bytes for each of the 4 vertices, room for the
        // widest output.
        Device().UpdateBuffer(m_Output, 3, 40, 40 * kVertexCount, nullptr, 0);
        // Drops messages from device creation, so a test that counts log entries sees just its
        // own.
        m_Log.Clear();
    }
    void TearDown() override
    {
        // After a skip m_SavedCaps may never have been filled, and writing it back would replace
        // the global capabilities with defaults.
        if (m_Device != nullptr && !IsSkipped())
        {
            for (GfxBuffer* buffer : {static_cast<GfxBuffer*>(m_Source), static_cast<GfxBuffer*>(m_Output),
                                      static_cast<GfxBuffer*>(m_Bones)})
                if (buffer != nullptr)
                    Device().DeleteBuffer(buffer);
            Device().DeleteGPUSkinPoseBuffer(m_Pose);
            GetGraphicsCaps() = m_SavedCaps;
        }
        GfxDeviceGLESTest::TearDown();
    }

    // Forces the method the choice picks through the limits it reads.
    void ForceMethod(TFMethod::Kind kind)
    {
        GraphicsCaps& caps = GetGraphicsCaps();
        // Starts from the saved values so that limits forced by an earlier call do not carry over.
        caps = m_SavedCaps;
        if (kind == TFMethod::kUniforms)
            return;
        // By the sum (40 / 4 - 10) / 3 no bone fits in plain uniforms, which leaves the uniform
        // block or, with that turned off, the texture.
        caps.gles.maxVertexUniforms = 40;
        caps.gles.hasUniformBuffersForSkinning = kind == TFMethod::kUniformBuffer;
        caps.gles.maxUniformBlockSize = std::max(caps.gles.maxUniformBlockSize, 16384);
    }
    std::vector<float> Skin(const std::vector<glm::mat4>& bones, int bonesPerVertex, uint32_t channels = kAllChannels)
    {
        // The pose buffer is kept between calls, so repeated calls update one buffer. A test that
        // wants a fresh choice of method must delete it and clear m_Pose first.
        if (m_Pose == nullptr)
            m_Pose = static_cast<TransformFeedbackSkinPoseBuffer*>(Device().CreateGPUSkinPoseBuffer());
        const std::vector<Matrix4x4f> matrices = AsEngineMatrices(bones);
        EXPECT_TRUE(Device().UploadSkinPoseBuffer(m_Pose, matrices.data(), static_cast<uint32_t>(matrices.size())));
        const std::vector<uint8_t> boneData = BoneData(bonesPerVertex);
        if (m_Bones == nullptr)
            m_Bones = Device().CreateVertexBuffer();
        Device().UpdateBuffer(m_Bones, 0, 0, static_cast<uint32_t>(boneData.size()), boneData.data(), 0);
        const VertexStreamSource source{m_Source, sizeof(SourceVertex), 0};
        Device().SkinOnGPU(source, m_Bones, m_Pose, m_Output, kVertexCount, bonesPerVertex, channels, true);
        return Output();
    }
    std::vector<float> Output()
    {
        DataBufferGLES* buffer = GetDrawBufferStorage(*m_Output).GetDataBuffer();
        // The fill value makes a failed mapping show up as wrong numbers instead of plausible
        // zeros.
        std::vector<float> values(10 * kVertexCount, -99.0f);
        const void* mapped = buffer->Map(0, 40 * kVertexCount, GL_MAP_READ_BIT);
        if (mapped != nullptr)
            std::memcpy(values.data(), mapped, values.size() * sizeof(float));
        buffer->Unmap();
        return values;
    }

    GraphicsCaps m_SavedCaps;
    LogCapture m_Log;
    VertexBuffer* m_Source = nullptr;
    VertexBuffer* m_Output = nullptr;
    VertexBuffer* m_Bones = nullptr;
    TransformFeedbackSkinPoseBuffer* m_Pose = nullptr;
};

TEST_F(TransformFeedbackSkinningTest, EachMethodSkinsOneTwoAndFourBonesAsGLMDoes)
{
    const std::vector<glm::mat4> bones = Bones(9, 0.0f);
    for (TFMethod::Kind kind : {TFMethod::kUniforms, TFMethod::kUniformBuffer, TFMethod::kTexture})
    {
        ForceMethod(kind);
        // A pose buffer keeps its method while its capacity is enough, so without a new one the
        // forced limits would have no effect.
        Device().DeleteGPUSkinPoseBuffer(m_Pose);
        m_Pose = nullptr;
        // All three bone counts run on the same pose buffer, so one method has to serve each of
        // them.
        for (int bonesPerVertex : {1, 2, 4})
        {
            const std::vector<float> skinned = Skin(bones, bonesPerVertex);
            ASSERT_NE(m_Pose->GetMethod(), nullptr);
            EXPECT_EQ(m_Pose->GetMethod()->GetKind(), kind);
            const std::vector<float> expected = Expected(bones, bonesPerVertex);
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(skinned[i], expected[i], 1e-5f) << "method " << kind << ", " << bonesPerVertex
                                                           << " bones, value " << i;
        }
    }
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(TransformFeedbackSkinningTest, PositionAloneIsCapturedAlone)
{
    const std::vector<glm::mat4> bones = Bones(9, 0.5f);
    // With fewer channels the output is packed tighter: the y of vertex 2 is float 2 * 3 + 1 = 7
    // here, but 2 * 10 + 1 = 21 in the reference.
    const std::vector<float> skinned = Skin(bones, 4, 0x1);
    const std::vector<float> expected = Expected(bones, 4);
    // Packed positions, three floats a vertex.
    for (int v = 0; v < kVertexCount; ++v)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(skinned[v * 3 + c], expected[v * 10 + c], 1e-5f) << v;
}

TEST_F(TransformFeedbackSkinningTest, CapacityRoundsUpToEightsAndASmallerUpdateKeepsTheMethod)
{
    m_Pose = static_cast<TransformFeedbackSkinPoseBuffer*>(Device().CreateGPUSkinPoseBuffer());
    const std::vector<Matrix4x4f> nine = AsEngineMatrices(Bones(9, 0.0f));
    ASSERT_TRUE(Device().UploadSkinPoseBuffer(m_Pose, nine.data(), 9));
    // 9 rounds up to 16, and 14 does too, so the second upload needs no new storage.
    EXPECT_EQ(m_Pose->GetBoneCapacity(), 16u);
    // The pointer is compared later, so a rebuilt method of the same kind would most likely be
    // noticed as well.
    const TFMethod* method = m_Pose->GetMethod();
    const std::vector<Matrix4x4f> fourteen = AsEngineMatrices(Bones(14, 0.0f));
    ASSERT_TRUE(Device().UploadSkinPoseBuffer(m_Pose, fourteen.data(), 14));
    EXPECT_EQ(m_Pose->GetBoneCapacity(), 16u);
    EXPECT_EQ(m_Pose->GetMethod(), method);
}

// (1024 / 4 - 10) / 3 = 82 bones fit in plain uniforms: capacity 80 does, 88 does not.
TEST_F(TransformFeedbackSkinningTest, WithAThousandAndTwentyFourVertexUniformsEightyBonesStayUniforms)
{
    // Has to be set before the upload, since that is when the limit is read.
    GetGraphicsCaps().gles.maxVertexUniforms = 1024;
    m_Pose = static_cast<TransformFeedbackSkinPoseBuffer*>(Device().CreateGPUSkinPoseBuffer());
    // One array serves both uploads: the count passed along decides the capacity, not the length
    // of the array.
    const std::vector<Matrix4x4f> bones = AsEngineMatrices(Bones(88, 0.0f));
    ASSERT_TRUE(Device().UploadSkinPoseBuffer(m_Pose, bones.data(), 80));
    EXPECT_EQ(m_Pose->GetMethod()->GetKind(), TFMethod::kUniforms);
    ASSERT_TRUE(Device().UploadSkinPoseBuffer(m_Pose, bones.data(), 88));
    // Which of the other two methods takes over depends on the driver's limits, so only the change
    // is checked.
    EXPECT_NE(m_Pose->GetMethod()->GetKind(), TFMethod::kUniforms);
}

TEST_F(TransformFeedbackSkinningTest, TheTextureMethodRotatesThreeTexturesAndRecreatesOnlyWhenRowsGrow)
{
    ForceMethod(TFMethod::kTexture);
    gRealGenTextures = Api().glGenTextures;
    // Swapping the entry in the API table lets the test count texture names made inside the
    // method, while the real function still makes them.
    Api().glGenTextures = CountGenTextures;
    std::vector<GLuint> bound;
    std::vector<int> generated;
    for (int update = 0; update < 5; ++update)
    {
        gGeneratedTextures = 0;
        // The fifth update has more bones: 24 rows where the first texture has 16.
        const std::vector<glm::mat4> bones = Bones(update == 4 ? 20 : 9, 0.1f * float(update));
        const std::vector<float> skinned = Skin(bones, 2);
        const std::vector<float> expected = Expected(bones, 2);
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(skinned[i], expected[i], 1e-5f) << update;
        // The cast holds because ForceMethod left the texture as the only choice.
        bound.push_back(static_cast<TextureTFMethod*>(m_Pose->GetMethod())->BoundTexture());
        generated.push_back(gGeneratedTextures);
    }
    Api().glGenTextures = gRealGenTextures;
    EXPECT_NE(bound[0], bound[1]);
    EXPECT_NE(bound[1], bound[2]);
    EXPECT_NE(bound[0], bound[2]);
    // With three textures in turn, the fourth update comes back to the first one.
    EXPECT_EQ(bound[3], bound[0]);
    // Three names at construction, one texture made by each of the first three updates.
    EXPECT_EQ(generated[0], 4);
    EXPECT_EQ(generated[1], 1);
    EXPECT_EQ(generated[2], 1);
    // Nine bones still need 16 rows, so the texture of the first update is filled again.
    EXPECT_EQ(generated[3], 0);
    // 20 bones round up to 24 rows. This turn falls on the second texture, which has 16, so it is
    // made anew.
    EXPECT_EQ(generated[4], 1);
}

TEST_F(TransformFeedbackSkinningTest, ABoneCountNoMethodHoldsIsRefusedAndNotSkinned)
{
    ForceMethod(TFMethod::kTexture);
    // 9 bones round up to 16 rows, more than a texture of height 8 has, and ForceMethod has
    // already ruled out both kinds of uniforms.
    GetGraphicsCaps().maxTextureSize = 8;
    m_Pose = static_cast<TransformFeedbackSkinPoseBuffer*>(Device().CreateGPUSkinPoseBuffer());
    const std::vector<Matrix4x4f> bones = AsEngineMatrices(Bones(9, 0.0f));
    EXPECT_FALSE(Device().UploadSkinPoseBuffer(m_Pose, bones.data(), 9));
    EXPECT_TRUE(m_Log.Contains("GPU skinning cannot hold 9 bones; the mesh is not skinned", kLogTypeError));
    // The buffer was created without data, so its content is unknown and can only be compared with
    // itself.
    const std::vector<float> before = Output();
    m_Bones = Device().CreateVertexBuffer();
    const std::vector<uint8_t> boneData = BoneData(1);
    Device().UpdateBuffer(m_Bones, 0, 0, static_cast<uint32_t>(boneData.size()), boneData.data(), 0);
    const VertexStreamSource source{m_Source, sizeof(SourceVertex), 0};
    // The pose buffer holds no usable method now; the call must return without writing to the
    // output.
    Device().SkinOnGPU(source, m_Bones, m_Pose, m_Output, kVertexCount, 1, kAllChannels, true);
    EXPECT_EQ(Output(), before);
}

// The generated shaders are valid GLSL to an outside compiler too.
TEST(TransformFeedbackSkinningSource, GeneratedShadersCompileWithGlslangValidator)
{
    // The tool is optional: a non-zero exit status, also when the shell cannot find it, skips the
    // test.
    if (std::system("glslangValidator --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no glslangValidator";
    int index = 0;
    for (TFMethod::Kind kind : {TFMethod::kUniforms, TFMethod::kUniformBuffer, TFMethod::kTexture})
        for (int bones : {1, 2, 4})
            for (uint32_t channels : {0x1u, 0x3u, 0x83u})
            {
                const std::string path = "SkinningShader" + std::to_string(index++) + ".vert";
                // The unnamed stream closes at the end of this statement, so the text is on disk
                // before the validator opens it.
                std::ofstream(path) << BuildSkinningVertexShaderSource(true, 16, bones, channels, kind);
                EXPECT_EQ(std::system(("glslangValidator -S vert " + path + " > /dev/null").c_str()), 0) << path;
            }
    std::ofstream("SkinningShader.frag") << BuildSkinningFragmentShaderSource(true);
    EXPECT_EQ(std::system("glslangValidator -S frag SkinningShader.frag > /dev/null"), 0);
}
