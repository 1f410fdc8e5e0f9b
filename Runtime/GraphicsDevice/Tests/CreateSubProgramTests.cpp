/*
 * Checks how a parsed record, with or without a blob of compiled data, becomes a sub-program, and
 * how vertex channels are bound to slots. Records are filled in by hand, blobs come from a small
 * writer, and a test device stands in for the renderer and notes the constant buffers registered
 * with it. If compiled data is missing or unreadable, creation warns and goes on with the record
 * alone; a program type the device cannot run gives null without a message.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/GraphicsDevice/CreateSubProgram.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/GraphicsDevice/Tests/SubProgramBlobWriter.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using SubProgramPointer = std::unique_ptr<Tessarine::SubProgram>;

// Takes ownership of the raw result, which may be null. The two optional arguments are in the
// opposite order to CreateSubProgram's.
SubProgramPointer Create(const SubProgramRecord& record, const ShaderSubProgramSource* shader = nullptr,
                         UsedPropertyList* used = nullptr)
{
    return SubProgramPointer(CreateSubProgram(record, used, shader));
}
}  // namespace

TEST(CreateSubProgram, ConstantBuffersRegisterRoundedSizesAndTakeTheLastBinding)
{
    // Declared before the sub-program and so destroyed after it, since the sub-program's
    // destructor looks for the current device.
    TessarineTestDevice device(kGfxRendererNull);
    SubProgramRecord record;
    record.AddValueParameter(0, 0, 4, "_Color");
    // Sizes are rounded up to a multiple of 16: 100 becomes 112.
    record.AddConstantBuffer("PerDraw", 100);
    record.AddValueParameter(0, 16, 4, "_Tint");
    // Bindings are matched to buffers by name. "PerDraw" is bound to 2 and then 5, and the later
    // one stays; "Other" names no declared buffer and creates no block.
    record.AddConstantBufferBinding("PerDraw", 2);
    record.AddConstantBufferBinding("Other", 7);
    record.AddConstantBufferBinding("PerDraw", 5);
    UsedPropertyList used;
    SubProgramPointer subProgram = Create(record, nullptr, &used);
    ASSERT_NE(subProgram, nullptr);
    EXPECT_EQ(device.lastConstantBufferSize, 112);
    EXPECT_EQ(device.lastConstantBufferName, FastPropertyName("PerDraw").index);

    const GpuProgramParameterSet& parameters = subProgram->GetParameters();
    ASSERT_EQ(parameters.GetConstantBlocks().size(), 1u);
    EXPECT_EQ(parameters.GetConstantBlocks()[0].size, 112);
    EXPECT_EQ(parameters.GetConstantBlocks()[0].bindIndex, 5);
    // Declared before the buffer: a global; after it: a member of the buffer.
    ASSERT_EQ(parameters.GetValueParams().size(), 1u);
    EXPECT_EQ(parameters.GetValueParams()[0].propertyID, FastPropertyName("_Color").index);
    ASSERT_EQ(parameters.GetConstantBlocks()[0].members.size(), 1u);
    EXPECT_EQ(parameters.GetConstantBlocks()[0].members[0].propertyID, FastPropertyName("_Tint").index);
    // Globals and buffer members both count as used: _Color and _Tint.
    EXPECT_EQ(used.size(), 2u);
}

TEST(CreateSubProgram, ARecordWithoutBindingsFeedsThePositionToSlotZero)
{
    TessarineTestDevice device(kGfxRendererNull);
    SubProgramPointer subProgram = Create(SubProgramRecord());
    ASSERT_NE(subProgram, nullptr);
    // Bit 0 is set, meaning that slot 0 is bound.
    EXPECT_EQ(subProgram->GetVertexInputBindings().boundSlots, 1u);
    EXPECT_EQ(subProgram->GetVertexInputBindings().channelOfSlot[0], 0);
}

TEST(CreateSubProgram, MissingOrUnreadableCompiledDataWarnsAndFallsBackToTheRecord)
{
    TessarineTestDevice device(kGfxRendererNull);
    SubProgramEntryWriter damaged;
    damaged.Header(4).U32(1);
    // Five copies make indices 0 to 4 present, so 5 is the first that cannot be found, while 4 is
    // found but cannot be read.
    std::vector<std::vector<uint8_t>> entries(5, damaged.Bytes());
    const std::vector<uint8_t> blob = MakeSubProgramBlob(entries);
    ShaderSubProgramSource shader;
    shader.blob = blob.data();
    shader.blobSize = blob.size();
    shader.name = "Test/Shader";

    LogCapture log;
    SubProgramRecord record;
    record.gpuProgramType = 0;
    record.dataIndex = 5;
    EXPECT_NE(Create(record, &shader), nullptr);
    EXPECT_TRUE(log.Contains("Failed to find expected binary shader data in 'Test/Shader'.", kLogTypeWarning));

    record.dataIndex = 4;
    EXPECT_NE(Create(record, &shader), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load GpuProgram from binary shader data in 'Test/Shader'.", kLogTypeWarning));

    record.dataIndex = 0;
    // Without a shader there is neither a blob nor a name, so the warning uses a placeholder.
    EXPECT_NE(Create(record, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Failed to find expected binary shader data in '<unknown shader>'.", kLogTypeWarning));
}

TEST(CreateSubProgram, CompiledDataReplacesTheRecordAndUnsupportedTypesGiveNothing)
{
    TessarineTestDevice device(kGfxRendererOpenGLES3x);
    SubProgramEntryWriter metal;
    // The type comes from the blob entry, not from the record, and this OpenGL ES device does not
    // run it.
    metal.Header(23);
    const std::vector<uint8_t> blob = MakeSubProgramBlob({metal.Bytes()});
    ShaderSubProgramSource shader;
    shader.blob = blob.data();
    shader.blobSize = blob.size();
    SubProgramRecord record;
    record.dataIndex = 0;
    LogCapture log;
    EXPECT_EQ(Create(record, &shader), nullptr);
    // An unsupported type is an expected outcome, so unlike damaged data it logs nothing.
    EXPECT_EQ(log.Count(), 0u);
}

TEST(ChannelBindings, ValidPairsBindAndInvalidOnesReportTheError)
{
    struct Case
    {
        int32_t channel;
        int32_t slot;
        bool valid;
    };
    // A slot of -1 marks the channel as used without binding a slot, so it is valid. The last
    // three pairs name a real channel and a real slot that do not go together.
    const Case cases[] = {{0, 0, true},  {1, 2, true},  {2, 1, true},  {4, 5, true}, {7, 12, true},
                          {3, -1, true}, {1, 1, false}, {0, 3, false}, {7, 2, false}};
    for (const Case& c : cases)
    {
        std::vector<std::string> errors;
        VertexInputBindings bindings;
        EXPECT_EQ(BindChannelChecked(bindings, c.channel, c.slot, true, &errors), c.valid) << c.channel << c.slot;
        if (c.valid)
        {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(bindings.usedChannels, 1u << c.channel);
            // Guards the array index: with slot -1 there is no entry to look at.
            if (c.slot >= 0)
                EXPECT_EQ(bindings.channelOfSlot[c.slot], c.channel);
        }
        else
        {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "Invalid channel binding (" + std::to_string(c.channel) + " to " +
                                     std::to_string(c.slot) + ")");
            // A refused pair must leave the bindings as they were.
            EXPECT_EQ(bindings.boundSlots, 0u);
        }
    }
}

TEST(ChannelBindings, MergingCopiesOnlyBoundSlots)
{
    VertexInputBindings destination;
    destination.Bind(0, 0);
    VertexInputBindings source;
    source.Bind(2, 1);
    MergeChannelBindings(destination, source);
    // Slots 0 and 1 give binary 11, which is 3. Channels 0 and 2 give 1 + 4 = 5, so both masks are
    // joined and not replaced.
    EXPECT_EQ(destination.boundSlots, 3u);
    EXPECT_EQ(destination.channelOfSlot[1], 2);
    EXPECT_EQ(destination.usedChannels, 5u);
}
