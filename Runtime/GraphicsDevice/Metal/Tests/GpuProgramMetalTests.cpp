#include <gtest/gtest.h>

#include <string>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"
#include "Tests/Support/LogCapture.h"


TEST(GpuProgramMetal, SourceWithTheEntryPointMakesASupportedProgram)
{
    LogCapture log;
    MTLDevice device;
    const std::string source = "vertex float4 xlatMtlMain() { return 0; }";
    GpuProgramMetal program(&device, kGpuProgramMetalVertex, reinterpret_cast<const uint8_t*>(source.data()),
                            source.size());
    EXPECT_TRUE(program.IsSupported());
    ASSERT_NE(program.GetFunction(), nullptr);
    EXPECT_EQ(program.GetFunction()->name, "xlatMtlMain");
    EXPECT_EQ(program.GetStage(), 1);
    // Success has to be silent, so the whole log is compared, not searched.
    EXPECT_EQ(log.ConsoleText(), "");
}

// The source compiles, but its function is called main0, so the failure comes from the lookup and
// not from the compiler.
TEST(GpuProgramMetal, AMissingEntryPointIsReportedAndNotSupported)
{
    LogCapture log;
    MTLDevice device;
    const std::string source = "fragment half4 main0() { return 0; }";
    GpuProgramMetal program(&device, kGpuProgramMetalFragment, reinterpret_cast<const uint8_t*>(source.data()),
                            source.size());
    EXPECT_FALSE(program.IsSupported());
    EXPECT_EQ(program.GetFunction(), nullptr);
    EXPECT_EQ(log.ConsoleText(), "Metal: Failed to get shader entry point 'xlatMtlMain'\n");
}

TEST(GpuProgramMetal, CompilerMessagesPrintWithTheSourceAndWarningsStillMakeAProgram)
{
    MTLDevice device;
    {
        LogCapture log;
        const std::string source = "#error bad token\nfragment half4 xlatMtlMain() {}";
        GpuProgramMetal program(&device, kGpuProgramMetalFragment, reinterpret_cast<const uint8_t*>(source.data()),
                                source.size());
        EXPECT_FALSE(program.IsSupported());
        EXPECT_NE(log.ConsoleText().find("Compilation failed\nbad token\n\n"), std::string::npos);
        // The compiler message carries no "#error", so finding it shows that the source text was
        // printed too.
        EXPECT_NE(log.ConsoleText().find("#error bad token\n"), std::string::npos);
    }
    {
        LogCapture log;
        const std::string source = "#warning unused x\nfragment half4 xlatMtlMain() {}";
        GpuProgramMetal program(&device, kGpuProgramMetalFragment, reinterpret_cast<const uint8_t*>(source.data()),
                                source.size());
        EXPECT_TRUE(program.IsSupported());
        EXPECT_NE(log.ConsoleText().find("unused x"), std::string::npos);
    }
}
