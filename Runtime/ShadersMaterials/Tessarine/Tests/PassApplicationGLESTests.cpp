/*
 * Draws with shaders parsed from text on an OpenGL ES device and checks the pixels and GL state
 * that result. ShaderText writes a pass whose programs name entries of a compiled blob by index;
 * Build parses it and creates the runtime shader, and DrawWith applies the pass, draws one
 * triangle and reads the frame back. The fixture installs the device, the renderer query and the
 * blob before any shader is built, and takes them down in the reverse sense, shaders first. A
 * separate test runs the GLSL stages through an external validator, so that a bad fixture program
 * is not mistaken for a fault in pass application.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CreateSubProgram.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/Tests/SubProgramBlobWriter.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/BuiltinTimeValues.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderConstruction.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/Tests/RuntimeTestObjects.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

using namespace RuntimeTestObjects;
using Tessarine::Pass;
using Tessarine::RuntimeShader;

namespace
{
// The fixture programs, stage by stage, so each stage can be checked on its own.
struct FixtureProgram
{
    const char* vertex;
    const char* fragment;
};

// GLSL ES wants the version directive before anything else, so this text goes in front of every
// stage. Fragment stages have no default float precision, hence the second line.
const char kCommon[] = "#version 300 es\nprecision highp float;\n";
const char kVertex[] =
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n";
const FixtureProgram kColorProgram = {
    kVertex,
    "uniform vec4 _Color;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = _Color; }\n"};
const FixtureProgram kMagentaProgram = {
    kVertex,
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n"};
const FixtureProgram kTimeProgram = {
    kVertex,
    "uniform vec4 _Time;\n"
    "uniform vec4 orvex_ColorSpaceGrey;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(_Time.x * 10.0, _Time.y * 0.25, orvex_ColorSpaceGrey.x, 1.0); }\n"};

std::string Combined(const FixtureProgram& program)
{
    // Both stages share one text and are told apart by macros. The version line stays outside the
    // conditions, and each stage text must end with a line break, or the #endif would join its
    // last line.
    return std::string(kCommon) + "#ifdef VERTEX\n" + program.vertex + "#endif\n#ifdef FRAGMENT\n" +
           program.fragment + "#endif\n";
}

// A compiled sub-program entry holding GLSL for OpenGL ES 3 (type 4) with its keyword, nothing
// declared: the device reflects the program itself.
std::vector<uint8_t> GLSLEntry(const std::string& text, const std::string& keyword = "")
{
    SubProgramEntryWriter entry;
    entry.Header(4);
    // The keyword list is a count followed by that many strings, so an entry without a keyword is
    // just a zero.
    if (keyword.empty())
        entry.U32(0);
    else
        entry.U32(1).String(keyword);
    entry.String(text).U32(0).U32(0).U32(0).U32(0);
    return entry.Bytes();
}

bool ValidatesAsStage(const TemporaryFolder& folder, const std::string& file, const std::string& text)
{
    const std::string path = folder.Child(file);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the validator opens it.
    std::ofstream(path) << text;
    // The validator picks the stage from the file extension, so callers name their files .vert or
    // .frag. The quotes allow spaces in the folder's path.
    const std::string command = std::string(ORVEX_GLSLANG_VALIDATOR) + " \"" + path + "\" > \"" + path + ".log\" 2>&1";
    return std::system(command.c_str()) == 0;
}

// Blob entries: 0 colour, 1 magenta, 2 time, 3 and 4 broken vertex stages.
std::vector<uint8_t> FixtureBlob()
{
    // Only the vertex stage is broken, by a call to an undeclared function; the fragment stage
    // compiles.
    const std::string broken = std::string(kCommon) + "#ifdef VERTEX\nvoid main() { undefinedCall(); }\n#endif\n"
                                                     "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n";
    // The position in this list is the number GpuProgramIndex refers to, so an entry added
    // anywhere but at the end shifts the numbers used in the tests. The two broken entries differ
    // only in their keyword, which makes them separate variants.
    return MakeSubProgramBlob({GLSLEntry(Combined(kColorProgram)), GLSLEntry(Combined(kMagentaProgram)),
                               GLSLEntry(Combined(kTimeProgram)), GLSLEntry(broken, "PASS_GLES_BROKEN_A"),
                               GLSLEntry(broken, "PASS_GLES_BROKEN_B")});
}

// One pass drawing with blob entry `vertexEntry` for the vertex stage (and its variants) and
// `fragmentEntry` for the fragment stage; the "gles " variants are for another platform.
std::string ShaderText(const std::string& name, const std::string& state, const std::string& vertexVariants,
                       int fragmentEntry)
{
    // Culling and the depth test are switched off so that neither can hide the triangle; `state`
    // follows them and may override them. Index 99 lies outside the five blob entries, so the
    // tests depend on the "gles " variant being skipped.
    return "Shader \"" + name + "\" {\n SubShader {\n  Pass {\n   Cull Off ZTest Always " + state +
           "\n   Program \"vp\" {\n" + vertexVariants +
           "    SubProgram \"gles \" { GpuProgramIndex 99 }\n   }\n   Program \"fp\" { SubProgram \"gles3 \" { "
           "GpuProgramIndex " +
           std::to_string(fragmentEntry) + " } }\n  }\n }\n}\n";
}

std::string Variant(int entry)
{
    // Ends with a line break so that several variants can be joined into one program.
    return "    SubProgram \"gles3 \" { GpuProgramIndex " + std::to_string(entry) + " }\n";
}

int Channel(const std::vector<uint8_t>& pixels, int width, int x, int y, int channel)
{
    // Rows are packed without padding at four bytes a pixel. With width 4, channel 3 of the pixel
    // at x 1, y 2 is byte (2 * 4 + 1) * 4 + 3 = 39.
    return pixels[(static_cast<size_t>(y) * width + x) * 4 + channel];
}

// Shaders built from text on the llvmpipe device, a full-target triangle and a blue frame.
class PassApplicationGLESTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // A skip or a fatal failure in the base class returns only from its own SetUp, so it has
        // to be checked here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        // The same renderer number that Build passes to the parser.
        SetCurrentRendererQuery([] { return 11; });
        m_Blob = FixtureBlob();
        // The source holds a bare pointer into m_Blob, so the vector must not be changed or
        // reallocated from here on.
        m_Source.blob = m_Blob.data();
        m_Source.blobSize = m_Blob.size();
        m_Source.name = "PassApplicationGLES";
        m_Assets = std::make_unique<FakeShaderAssets>();
        m_Assets->subProgramSource = &m_Source;

        // Over-sized, so the triangle covers the whole target.
        const float positions[] = {-1.0f, -1.0f, 0.0f, 3.0f, -1.0f, 0.0f, -1.0f, 3.0f, 0.0f};
        // The long edge runs along x + y = 2 and so passes exactly through the target's corner at
        // (1, 1).
        m_Vertices = Device().CreateVertexBuffer();
        Device().UpdateBuffer(m_Vertices, 0, 12, sizeof(positions), positions, 0);
        const uint16_t indices[] = {0, 1, 2};
        m_Indices = Device().CreateIndexBuffer();
        Device().UpdateBuffer(m_Indices, 0, 0, sizeof(indices), indices, 0);
        VertexChannelLayout layout = {};
        // Three floats from the start of the vertex. Position is the one input that the fixture's
        // vertex stages read.
        layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
        m_Declaration = Device().GetVertexDeclaration(layout);
    }
    void TearDown() override
    {
        // Runtime shaders give their programs back to the device, so they go first.
        m_Assets.reset();
        // There is no device, and there are no buffers, when the test was skipped before one was
        // made.
        if (m_Device != nullptr)
        {
            Device().DeleteBuffer(m_Vertices);
            Device().DeleteBuffer(m_Indices);
        }
        // These are process-wide, so they are cleared for whichever test runs next, including the
        // colour space query that only one test sets.
        SetActiveColorSpaceQuery(nullptr);
        SetCurrentRendererQuery(nullptr);
        SetGfxDevice(nullptr);
        GfxDeviceGLESTest::TearDown();
    }

    ::Shader* Build(const std::string& name, const std::string& text)
    {
        ::Shader* shader = m_Assets->Add(name, nullptr);
        // The asset is added without a runtime shader first, because creation needs the asset
        // itself; the runtime shader is attached at the end.
        ShaderDependencyList dependencies;
        ParserShader* parsed = nullptr;
        ShaderErrors errors;
        RuntimeShader* runtime = ParseAndCreateRuntimeShader(text.data(), text.size(), dependencies, false, parsed,
                                                             errors, 11, shader);
        // The parsed form is needed only until the runtime shader exists, and the caller has to
        // destroy it.
        DestroyParserShader(parsed);
        // A fatal assertion cannot be used in a function that returns a value. After a failure the
        // asset is returned with a null runtime shader, FirstPass gives null, and the test's own
        // ASSERT stops it.
        EXPECT_NE(runtime, nullptr) << name;
        if (runtime != nullptr)
            runtime->PostLoad();
        m_Assets->SetRuntime(shader, runtime);
        return shader;
    }
    Pass* FirstPass(::Shader* shader)
    {
        RuntimeShader* runtime = m_Assets->GetRuntimeShader(shader);
        return runtime != nullptr ? runtime->GetSubShader(0)->GetPass(0) : nullptr;
    }

    // The triangle's corners are already clip coordinates, so the matrices set here must leave
    // them unchanged. The caller ends the frame after its last draw.
    void BeginBlueFrame()
    {
        Device().BeginFrame();
        Device().SetViewport({0, 0, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height()});
        Device().SetWorldMatrix(Matrix4x4f());
        Device().SetViewMatrix(Matrix4x4f());
        Device().SetProjectionMatrix(Matrix4x4f());
        Device().Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f,
                       0);
    }
    // Applies the pass, draws the triangle with the inputs it gives and reads the frame back.
    std::vector<uint8_t> DrawWith(Pass& pass, const ShaderPropertySheet* material, ::Shader* shader)
    {
        // The pass is applied before the draw because it sets the state and also returns the
        // vertex inputs that the draw needs.
        const VertexInputBindings* inputs = pass.ApplyPass(0, material, m_Globals, shader);
        EXPECT_NE(inputs, nullptr);
        if (inputs != nullptr)
        {
            // The stride of 12 bytes is three floats of four bytes, as in the position buffer.
            const VertexStreamSource stream = {m_Vertices, 12, 0};
            const DrawBuffersRange range = {0, 0, 3, 0, 0, 3, 1};
            Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, m_Declaration, *inputs);
        }
        const int width = GLESDeviceTestShell::Width();
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * GLESDeviceTestShell::Height() * 4);
        // Read while the frame is still open; the tests call EndFrame afterwards. It also runs
        // when no inputs came back, so the caller still gets a full-sized buffer.
        EXPECT_TRUE(Device().CaptureScreenshot(0, 0, width, GLESDeviceTestShell::Height(), pixels.data()));
        return pixels;
    }
    // The centre pixel's channel against a colour value, within one 8-bit step.
    void ExpectCentre(const std::vector<uint8_t>& pixels, float r, float g, float b)
    {
        const int width = GLESDeviceTestShell::Width();
        const int x = width / 2;
        const int y = GLESDeviceTestShell::Height() / 2;
        const float expected[3] = {r, g, b};
        // The tolerance is needed because a half has no exact byte: 0.5 * 255 is 127.5, and both
        // 127 and 128 pass. Alpha is not compared.
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::fabs(Channel(pixels, width, x, y, c) - expected[c] * 255.0f), 1.0f) << "channel " << c;
    }

    LogCapture m_Log;
    std::vector<uint8_t> m_Blob;
    ShaderSubProgramSource m_Source;
    std::unique_ptr<FakeShaderAssets> m_Assets;
    // Passed to each ApplyPass of a test, so a flag set for one draw stays set for the next.
    PassGlobals m_Globals;
    VertexBuffer* m_Vertices = nullptr;
    IndexBuffer* m_Indices = nullptr;
    VertexDeclaration* m_Declaration = nullptr;
};
}  // namespace

TEST(PassApplicationGLESFixture, FixtureStagesAreValidGLSLES)
{
    TemporaryFolder folder;
    int index = 0;
    for (const FixtureProgram* program : {&kColorProgram, &kMagentaProgram, &kTimeProgram})
    {
        // The stem numbers the files, so the three programs do not overwrite each other in the
        // shared folder.
        const std::string stem = "fixture" + std::to_string(index++);
        EXPECT_TRUE(ValidatesAsStage(folder, stem + ".vert", std::string(kCommon) + program->vertex)) << stem;
        EXPECT_TRUE(ValidatesAsStage(folder, stem + ".frag", std::string(kCommon) + program->fragment)) << stem;
    }
    // A negative check: without it, a validator command that accepted everything would go
    // unnoticed.
    EXPECT_FALSE(ValidatesAsStage(folder, "broken.vert", std::string(kCommon) + "void main() { undefinedCall(); }\n"));
}

TEST_F(PassApplicationGLESTest, AnAlphaBlendedPassOverBlueGivesHalfRedHalfBlue)
{
    ::Shader* shader = Build("Test/Blend", ShaderText("Test/Blend", "Blend SrcAlpha OneMinusSrcAlpha", Variant(0), 0));
    Pass* pass = FirstPass(shader);
    ASSERT_NE(pass, nullptr);
    ShaderPropertySheet material(kMemShader);
    // Red at half alpha over blue: red is 1 * 0.5 + 0 * 0.5 = 0.5 and blue is 0 * 0.5 + 1 * 0.5 =
    // 0.5.
    material.SetVector(FastPropertyName("_Color"), Vector4f(1.0f, 0.0f, 0.0f, 0.5f), false);
    BeginBlueFrame();
    const std::vector<uint8_t> pixels = DrawWith(*pass, &material, shader);
    Device().EndFrame();
    ExpectCentre(pixels, 0.5f, 0.0f, 0.5f);
    // Both queues stay empty because the pass drew with its own program. The fallback case below
    // fills the recheck queue.
    EXPECT_TRUE(m_Assets->errorQueue.empty());
    EXPECT_TRUE(m_Assets->recheckQueue.empty());
}

TEST_F(PassApplicationGLESTest, WithTheStencilFlagClearAStencilBlockSetsNoStencilState)
{
    ::Shader* shader =
        Build("Test/Stencil", ShaderText("Test/Stencil", "Stencil { Ref 3 Comp Always Pass Replace }", Variant(0), 0));
    Pass* pass = FirstPass(shader);
    ASSERT_NE(pass, nullptr);
    ShaderPropertySheet material(kMemShader);
    BeginBlueFrame();
    m_Globals.stencilFlag = false;
    DrawWith(*pass, &material, shader);
    // With the flag clear the test is not enabled in GL, but the reference of the block is still
    // kept on the device as the disabled one.
    EXPECT_EQ(Api().glIsEnabled(GL_STENCIL_TEST), GL_FALSE);
    EXPECT_EQ(Device().GetDisabledStencilRef(), 3);

    // The same pass is drawn again in the same frame, so the flag is the one thing that differs.
    // This time the reference is read from GL itself.
    m_Globals.stencilFlag = true;
    DrawWith(*pass, &material, shader);
    EXPECT_EQ(Api().glIsEnabled(GL_STENCIL_TEST), GL_TRUE);
    GLint reference = 0;
    Api().glGetIntegerv(GL_STENCIL_REF, &reference);
    EXPECT_EQ(reference, 3);
    Device().EndFrame();
}

TEST_F(PassApplicationGLESTest, AllVariantsFailingDrawWithTheErrorShaderAndQueueARecheck)
{
    ::Shader* errorShader = Build("Hidden/Error", ShaderText("Hidden/Error", "", Variant(1), 1));
    // Must be set before the broken shader is drawn, since the draw is what falls back to it.
    m_Assets->SetErrorShader(errorShader);
    // Both vertex variants fail to compile: the first as it is built (it is dropped at once and
    // its keyword set becomes unsupported), the second when it is first selected. The compiled
    // entries carry the variants' keywords.
    ::Shader* broken = Build("Test/Broken", ShaderText("Test/Broken", "", Variant(3) + Variant(4), 0));
    // The pass still exists although neither of its vertex variants can be used; the failure shows
    // when it is applied.
    Pass* pass = FirstPass(broken);
    ASSERT_NE(pass, nullptr);
    ShaderPropertySheet material(kMemShader);
    // Green would appear if the broken shader's own fragment program drew, and blue if nothing
    // did, so magenta can come only from the error shader.
    material.SetVector(FastPropertyName("_Color"), Vector4f(0.0f, 1.0f, 0.0f, 1.0f), false);
    BeginBlueFrame();
    const std::vector<uint8_t> pixels = DrawWith(*pass, &material, broken);
    Device().EndFrame();
    ExpectCentre(pixels, 1.0f, 0.0f, 1.0f);
    // The broken shader is queued exactly once, and for a recheck, not as an error.
    EXPECT_EQ(m_Assets->recheckQueue, std::vector<::Shader*>{broken});
    EXPECT_TRUE(m_Assets->errorQueue.empty());
}

TEST_F(PassApplicationGLESTest, BuiltinTimeValuesReachTheProgramInGammaSpace)
{
    // Reports colour space 0, gamma, in which the grey value is 0.5. TearDown removes the query
    // again.
    SetActiveColorSpaceQuery([](int& colorSpace) {
        colorSpace = 0;
        return true;
    });
    ::Shader* shader = Build("Test/Time", ShaderText("Test/Time", "", Variant(2), 2));
    Pass* pass = FirstPass(shader);
    ASSERT_NE(pass, nullptr);
    SetBuiltinTimeValues(1.0f);
    BeginBlueFrame();
    // No material is given, so the values the program reads must come from the built-in ones.
    const std::vector<uint8_t> pixels = DrawWith(*pass, nullptr, shader);
    Device().EndFrame();
    // _Time.x is 0.05 and _Time.y 1; grey is 0.5 in gamma space.
    ExpectCentre(pixels, 0.5f, 0.25f, 0.5f);
}
