/*
 * Tests Graphics::Blit and BlitCopy by the quads a recording device collects. Blit must refuse
 * pass numbers the material lacks, draw each pass for -1, flip v for an upside-down source, and
 * leave the texture binding, and after a refusal also the matrices, as they were. BlitCopy depends
 * on a shader that may be absent at first. The device adds to its quad list on each draw, so the
 * tests clear the list before counting again.
 */
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const Vector2f kUnitScale(1.0f, 1.0f);
const Vector2f kNoOffset(0.0f, 0.0f);

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, y, z));
    return matrix;
}

// Exact comparison without a tolerance: a matrix that was saved and put back has to be equal in
// every element.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m_Data[i] != b.m_Data[i])
            return false;
    return true;
}

class GraphicsBlitTest : public testing::Test
{
protected:
    ImageEffectScope scope;
    FastPropertyName mainTex{"_MainTex"};
};
}  // namespace

// A pass outside the material's passes (from a script, say) is refused with the count in the
// message; nothing is drawn, and the matrices and "_MainTex" are as they were before the call.
TEST_F(GraphicsBlitTest, AnInvalidPassLogsItsNumberDrawsNothingAndRestoresTheDevice)
{
    Material* material = scope.NewMaterial(scope.NewShader("Test/TwoPasses", 2));
    RenderTexture* source = ImageEffectScope::NewTemporary(16, 16);
    GfxDevice& device = scope.device;
    // Three different translations, so a matrix put back in the wrong slot would be noticed.
    const Matrix4x4f world = Translation(1, 2, 3);
    const Matrix4x4f view = Translation(4, 5, 6);
    const Matrix4x4f projection = Translation(7, 8, 9);
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);

    // With two passes the valid numbers are 0 and 1, and -1 stands for every pass. 2 is the first
    // number too high and -2 the first too low, so both limits are checked at their edge.
    const struct
    {
        int pass;
        const char* message;
    } kCases[] = {
        {3, "Invalid pass number (3) for Graphics.Blit. Material=Test/TwoPasses, npasses=2"},
        {2, "Invalid pass number (2) for Graphics.Blit. Material=Test/TwoPasses, npasses=2"},
        {-2, "Invalid pass number (-2) for Graphics.Blit. Material=Test/TwoPasses, npasses=2"},
    };
    for (const auto& c : kCases)
    {
        // A new capture for each case, so the expected count of one message does not include those
        // of earlier cases.
        LogCapture log;
        scope.device.quads.clear();
        Graphics::Blit(source, nullptr, material, c.pass, 0, -1, kUnitScale, kNoOffset);
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.pass;
        EXPECT_EQ(log.Count(), 1u) << c.pass;
        EXPECT_TRUE(scope.device.quads.empty()) << c.pass;
        EXPECT_TRUE(SameMatrix(device.GetWorldMatrix(), world)) << c.pass;
        EXPECT_TRUE(SameMatrix(device.GetViewMatrix(), view)) << c.pass;
        EXPECT_TRUE(SameMatrix(device.GetProjectionMatrix(), projection)) << c.pass;
        // The material must not go on referring to the source after a refused call.
        EXPECT_EQ(material->GetTexture(mainTex), nullptr) << c.pass;
    }
}

TEST_F(GraphicsBlitTest, PassMinusOneDrawsEveryPassAndAValidPassDrawsOnce)
{
    Material* material = scope.NewMaterial(scope.NewShader("Test/ThreePasses", 3));
    RenderTexture* source = ImageEffectScope::NewTemporary(16, 16);
    LogCapture log;
    // -1 gives one quad for each of the three passes, while pass 1 alone gives a single quad.
    Graphics::Blit(source, nullptr, material, -1, 0, -1, kUnitScale, kNoOffset);
    EXPECT_EQ(scope.device.quads.size(), 3u);
    scope.device.quads.clear();
    Graphics::Blit(source, nullptr, material, 1, 0, -1, kUnitScale, kNoOffset);
    EXPECT_EQ(scope.device.quads.size(), 1u);
    EXPECT_EQ(log.Count(), 0u);
    // The source is taken off the material after a successful blit too, not only after a refused
    // one.
    EXPECT_EQ(material->GetTexture(mainTex), nullptr);
}

// The quad's corners are drawn (0,0), (0,1), (1,1), (1,0); a source whose texel-size Y is
// negative is upside down, so its v runs the other way.
TEST_F(GraphicsBlitTest, AFlippedSourceIsSampledUpsideDown)
{
    // The caps are shared state, so the convention is fixed here before the first blit.
    GetGraphicsCaps().usesOpenGLConventions = false;
    Material* material = scope.NewMaterial(scope.NewShader("Test/OnePass", 1));
    // The corners' own v values are 0, 1, 1, 0. Flipping takes 1 - v and gives 1, 0, 0, 1; u stays
    // 0, 0, 1, 1 in both cases.
    const struct
    {
        bool positive;
        std::vector<float> v;
    } kCases[] = {
        {true, {0.0f, 1.0f, 1.0f, 0.0f}},
        {false, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : kCases)
    {
        RenderTexture* source = ImageEffectScope::NewTemporary(16, 16);
        source->SetTexelSizeYSign(c.positive);
        scope.device.quads.clear();
        Graphics::Blit(source, nullptr, material, 0, 0, -1, kUnitScale, kNoOffset);
        ASSERT_EQ(scope.device.quads.size(), 1u);
        EXPECT_EQ(scope.device.quads[0].u, (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
        EXPECT_EQ(scope.device.quads[0].v, c.v) << c.positive;
        // The buffer goes back for reuse, so its sign is restored first. Otherwise a later
        // temporary could start out flipped.
        source->SetTexelSizeYSign(true);
        GetRenderBufferManager().ReleaseTempBuffer(source);
    }
}

// Without the copy shader every copy reports it and draws nothing; the shader is looked for
// again on each call, so one that appears later is used.
TEST_F(GraphicsBlitTest, BlitCopyWithoutItsShaderReportsEachAttemptAndFindsItLater)
{
    RenderTexture* source = ImageEffectScope::NewTemporary(16, 16);
    RenderTexture* destination = ImageEffectScope::NewTemporary(16, 16);
    {
        LogCapture log;
        // Two calls, because a single one could not tell a report on each attempt from a report
        // made once.
        BlitCopy(source, destination);
        BlitCopy(source, destination);
        EXPECT_EQ(log.CountOf("Unable to use Blit. Shader is not yet initialized!"), 2u);
        EXPECT_TRUE(scope.device.quads.empty());
    }
    scope.InstallBlitCopyShader();
    // Opened after the two failures, so that the count of zero speaks for the successful copy
    // alone.
    LogCapture log;
    BlitCopy(source, destination);
    EXPECT_EQ(log.Count(), 0u);
    ASSERT_EQ(scope.device.quads.size(), 1u);
    Material* copy = GetBlitCopyMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetHideFlags(), 61u);
    EXPECT_STREQ(copy->GetShader()->GetName(), "Hidden/BlitCopy");
    // The copy binds its destination itself.
    EXPECT_EQ(RenderTexture::GetActive(0), destination);
}
