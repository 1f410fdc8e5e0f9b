/*
 * Checks what the shader would read: values go in through parameter sets, value streams and device
 * matrices, a triangle is drawn, and the bytes bound to the encoder are compared with expected
 * ones. Parameters are numbered in the order they are added to a set, and the stream addresses
 * them by that number. Since a draw moves the ring on to its next block, the tests read the block
 * through the encoder's binding and not through the ring.
 */
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Runtime/GraphicsDevice/Metal/Tests/MetalDrawFixture.h"

namespace
{
class GfxDeviceMetalConstants : public MetalDrawFixture
{
protected:
    // The bytes the stage's block held when the last draw was issued.
    const uint8_t* DrawnBlock(int32_t stage)
    {
        // Constants are bound at buffer index 0 in both stages. The binding keeps the offset of
        // the draw, so the block can still be found after the ring has moved on. Null means that
        // no buffer was bound.
        const MTLRenderCommandEncoder::BufferBinding& binding =
            stage == 1 ? Encoder().vertexBuffers[0] : Encoder().fragmentBuffers[0];
        return binding.buffer != nullptr ? binding.buffer->bytes.data() + binding.offset : nullptr;
    }
};

Matrix4x4f FromGlm(const glm::mat4& matrix)
{
    // A raw copy of 16 floats, which works only because both types store their elements in the
    // same order.
    Matrix4x4f result;
    std::memcpy(result.GetPtr(), glm::value_ptr(matrix), 64);
    return result;
}

void ExpectMatrixNear(const uint8_t* bytes, const glm::mat4& expected, const char* what)
{
    // Copied out because a byte pointer promises no float alignment.
    float actual[16];
    std::memcpy(actual, bytes, 64);
    const float* reference = glm::value_ptr(expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], reference[i], 1e-4f) << what << " element " << i;
}
}  // namespace

TEST_F(GfxDeviceMetalConstants, StageBlocksArePaddedAndBoundAtTheirOffsets)
{
    GpuProgramParameterSet vertexSet, fragmentSet;
    vertexSet.AddConstantBlock("VertexGlobals", 224, 0);
    fragmentSet.AddConstantBlock("FragmentGlobals", 16, 0);
    BindPrograms(&vertexSet, &fragmentSet);
    const ConstantBufferRingMetal& ring = m_Gfx->GetConstantRing();
    EXPECT_EQ(ring.StageOffset(1), 0);
    EXPECT_EQ(ring.StageOffset(2), 256);
    EXPECT_EQ(ring.BlockSize(), 512);
    // Read before the draw, which advances it by the block size.
    const int32_t start = ring.BlockStart();
    DrawTriangle();
    EXPECT_EQ(Encoder().vertexBuffers[0].offset, static_cast<uint32_t>(start));
    EXPECT_EQ(Encoder().fragmentBuffers[0].offset, static_cast<uint32_t>(start + 256));
    EXPECT_EQ(ring.BlockStart(), start + 512);  // the next draw starts after this block
}

TEST_F(GfxDeviceMetalConstants, ValuesAreWrittenInTheTypesTheProgramDeclares)
{
    GpuProgramParameterSet set;
    const int32_t block = set.AddConstantBlock("Globals", 256, 0);
    // The arguments begin with the byte offset in the block, the value type and the component
    // count. The gaps between offsets let the checks below see a write that runs too long.
    set.AddVectorParam(0, 0, 2, "_Float2", block, nullptr);    // 8 bytes
    set.AddVectorParam(16, 1, 2, "_Int2", block, nullptr);     // truncated toward zero
    set.AddVectorParam(32, 2, 3, "_Bool3", block, nullptr);    // 3 bytes
    set.AddVectorParam(48, 3, 4, "_Half4", block, nullptr);    // 8 bytes
    set.AddVectorParam(64, 4, 2, "_Short2", block, nullptr);   // signed, low 16 bits
    set.AddMatrixParam(128, 4, "_ShortMatrix", 4, 4, block, nullptr);
    ValueStream stream;
    stream.Value(0, {1.5f, -2.0f})
        .Value(1, {-2.7f, 3.9f})
        .Value(2, {0.0f, 0.5f, -1.0f, 9.0f})
        .Value(3, {1.0f, -2.0f, 0.5f, 65504.0f})
        .Value(4, {-3.0f, 70000.0f})
        .Value(5, {-3.0f, 2.9f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7.0f});
    BindPrograms(nullptr, &set, nullptr, stream.Finish());
    DrawTriangle();
    const uint8_t* bytes = DrawnBlock(2);
    ASSERT_NE(bytes, nullptr);
    float floats[2];
    std::memcpy(floats, bytes, 8);
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(floats[1], -2.0f);
    int32_t ints[2];
    std::memcpy(ints, bytes + 16, 8);
    EXPECT_EQ(ints[0], -2);
    EXPECT_EQ(ints[1], 3);
    // Anything but zero is true: 0.0 gives 0, while 0.5 and -1.0 give 1. The fourth value, 9.0,
    // has no component to go to.
    EXPECT_EQ(bytes[32], 0);
    EXPECT_EQ(bytes[33], 1);
    EXPECT_EQ(bytes[34], 1);
    EXPECT_EQ(bytes[35], 0) << "a bool3 writes three bytes";
    uint16_t halves[5];
    // Ten bytes are read for an eight-byte value, so that the fifth half shows whether the write
    // ran over.
    std::memcpy(halves, bytes + 48, 10);
    EXPECT_EQ(halves[0], 0x3C00);  // 1.0
    EXPECT_EQ(halves[1], 0xC000);  // -2.0
    EXPECT_EQ(halves[2], 0x3800);  // 0.5
    EXPECT_EQ(halves[3], 0x7BFF);  // 65504, the largest half
    EXPECT_EQ(halves[4], 0) << "a half4 writes eight bytes";
    uint16_t shorts[2];
    std::memcpy(shorts, bytes + 64, 4);
    // The two's complement form: 65536 - 3 = 65533. In the same way 70000 keeps its low 16 bits,
    // 70000 - 65536 = 4464.
    EXPECT_EQ(shorts[0], 0xFFFD);  // -3
    EXPECT_EQ(shorts[1], 70000 & 0xFFFF);
    uint16_t matrix[16];
    std::memcpy(matrix, bytes + 128, 32);
    // Unlike the vector shorts above, which wrap, a negative matrix element is clamped to 0.
    EXPECT_EQ(matrix[0], 0) << "matrix shorts are unsigned: -3 gives 0";
    EXPECT_EQ(matrix[1], 2);
    EXPECT_EQ(matrix[15], 7);
}

TEST_F(GfxDeviceMetalConstants, TheSixBuiltinMatricesMatchAnIndependentComputation)
{
    GpuProgramParameterSet set;
    const int32_t block = set.AddConstantBlock("PerDraw", 384, 0);
    const char* const kNames[] = {"glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "_World2Object",
                                  "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0"};
    // Six matrices of 64 bytes fill the 384-byte block, each at its row times 64.
    for (int row = 0; row < 6; ++row)
        set.AddMatrixParam(row * 64, 0, kNames[row], 4, 4, block, nullptr);

    // Translation, rotation and scale together make the expected matrices differ. With a scale of
    // 2, the inverse transpose does not share its upper 3x3 with the model-view, as it would with
    // a pure rotation.
    const glm::mat4 world = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), 0.7f,
                                                   glm::vec3(0, 1, 0)),
                                       glm::vec3(2, 2, 2));
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 3, 10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(1.0f, 1.5f, 0.3f, 100.0f);
    // The world matrix has to be set last, because setting the view resets it.
    m_Gfx->SetProjectionMatrix(FromGlm(projection));
    m_Gfx->SetViewMatrix(FromGlm(view));
    m_Gfx->SetWorldMatrix(FromGlm(world));
    BindPrograms(&set, nullptr);
    DrawTriangle();

    const glm::mat4 modelView = view * world;
    // Read back from the device, so the test covers the product and not how the device derives its
    // projection from the one it was given.
    const glm::mat4 deviceProjection = glm::make_mat4(m_Gfx->GetDeviceProjectionMatrix().GetPtr());
    const glm::mat4 expected[] = {deviceProjection * modelView, modelView,
                                  world,                        glm::inverse(world),
                                  glm::transpose(modelView),    glm::transpose(glm::inverse(modelView))};
    const uint8_t* bytes = DrawnBlock(1);
    ASSERT_NE(bytes, nullptr);
    for (int row = 0; row < 6; ++row)
        ExpectMatrixNear(bytes + row * 64, expected[row], kNames[row]);

    // A new view resets the world: the next draw is in view space.
    m_Gfx->SetViewMatrix(FromGlm(view));
    DrawTriangle();
    // Offset 64 is the model-view row, which equals the view alone once the world is back to
    // identity.
    ExpectMatrixNear(DrawnBlock(1) + 64, view, "model-view after SetViewMatrix");
}

TEST_F(GfxDeviceMetalConstants, AnUnusedBuiltinRowIsNotWritten)
{
    GpuProgramParameterSet set;
    const int32_t block = set.AddConstantBlock("PerDraw", 128, 0);
    set.AddMatrixParam(64, 0, "_Object2World", 4, 4, block, nullptr);
    BindPrograms(&set, nullptr);
    // The pattern goes in after BindPrograms has laid out the block and before the draw writes its
    // matrices. Bytes 0 to 63 belong to no parameter and must keep it.
    std::memset(m_Gfx->GetConstantRing().StageData(1), 0xAB, 128);
    DrawTriangle();
    const uint8_t* bytes = DrawnBlock(1);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[63], 0xAB);
    float first;
    std::memcpy(&first, bytes + 64, 4);
    // No world matrix was set, so the first element is that of the identity.
    EXPECT_EQ(first, 1.0f);
}

TEST_F(GfxDeviceMetalConstants, AProgramWithABlockOverTheBufferSizeIsRefusedOnce)
{
    GpuProgramParameterSet set;
    // 524288 + 16 = 524304, the size named in the message below.
    set.AddConstantBlock("Huge", ConstantBufferRingMetal::kBufferSize + 16, 0);
    BindPrograms(nullptr, &set);
    BindPrograms(nullptr, &set);
    const std::string message = "Metal: constant buffer of 524304 bytes exceeds the 524288-byte limit; shader not supported\n";
    const std::string console = m_Log.ConsoleText();
    ASSERT_NE(console.find(message), std::string::npos);
    // Searching again from one past the first match finds nothing, so the second bind did not
    // report the program again.
    EXPECT_EQ(console.find(message, console.find(message) + 1), std::string::npos);
    EXPECT_FALSE(m_Fragment->IsSupported());
    // The refusal turns off the fragment stage alone; the vertex stage stays active.
    EXPECT_FALSE(m_Gfx->IsShaderActive(2));
    EXPECT_TRUE(m_Gfx->IsShaderActive(1));
}

TEST_F(GfxDeviceMetalConstants, AStreamForAnotherProgramWritesNothingPastItsBlock)
{
    GpuProgramParameterSet set;
    const int32_t block = set.AddConstantBlock("Small", 16, 0);
    // 8 + 16 = 24 is beyond the 16-byte block.
    set.AddVectorParam(8, 0, 4, "_PastTheEnd", block, nullptr);  // 16 bytes from offset 8 overrun a 16-byte block
    set.AddVectorParam(0, 0, 1, "_Inside", block, nullptr);
    ValueStream stream;
    stream.Value(0, {5, 5, 5, 5}).Value(1, {3}).Value(7, {9});  // index 7 names no parameter
    BindPrograms(nullptr, &set, nullptr, stream.Finish());
    DrawTriangle();
    const uint8_t* bytes = DrawnBlock(2);
    float inside;
    std::memcpy(&inside, bytes, 4);
    EXPECT_EQ(inside, 3.0f);
    float past;
    std::memcpy(&past, bytes + 8, 4);
    // Bytes 8 to 15 lie inside the block, yet they are not written either: a value that does not
    // fit is dropped whole, not cut short. The values after it are still applied, as the 3 at
    // offset 0 shows.
    EXPECT_NE(past, 5.0f);
}
