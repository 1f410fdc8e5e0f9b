/*
 * Checks shader programs in two ways: as text through the GLSL validator, and as a stored shader
 * drawn on the GLES device. The first test runs the fixture's own program and the built-in sources
 * through the validator, one stage at a time. The second packs a program into a sub-program blob,
 * stores it with shader text, and reads it through three transfer readers. Each shader is then
 * loaded and given to a material, whose single pass must set the centre pixel. The frame has to
 * begin before the pass is set, and the read-back ends it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/SubProgramBlobWriter.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetGLESFixture.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetTestSupport.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

namespace
{
// Draws the material's "_Color".
const char kColorProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform vec4 _Color;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = _Color; }\n"
    "#endif\n";

// Both stages use program index 0, since one blob entry holds vertex and fragment code behind its
// #ifdef blocks. Cull Off and ZTest Always keep winding and depth from dropping the triangle. The
// property defaults to red, so a pixel that ignored the material's colour would stand out.
const char kColorShaderText[] =
    "Shader \"Test/StoredColor\" {\n"
    " Properties { _Color (\"Color\", Color) = (1, 0, 0, 1) }\n"
    " SubShader { Pass {\n"
    "  Cull Off ZTest Always\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    "}\n";

// The program with only one stage's block enabled, as the device compiles it.
std::string StageText(const std::string& program, const char* define)
{
    // GLSL ES requires #version to come first, so the define goes in after that line. For
    // kColorProgram the first newline is at index 15, so lineEnd is 16 and the define becomes line
    // two.
    const size_t lineEnd = program.find('\n') + 1;
    return program.substr(0, lineEnd) + "#define " + define + "\n" + program.substr(lineEnd);
}

bool ValidatesAsStage(const TemporaryFolder& folder, const std::string& file, const std::string& text)
{
    const std::string path = folder.Child(file);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // validator opens it. The validator picks the stage from the extension, .vert or .frag.
    std::ofstream(path) << text;
    const std::string command = std::string(ORVEX_GLSLANG_VALIDATOR) + " \"" + path + "\" > \"" + path + ".log\" 2>&1";
    return std::system(command.c_str()) == 0;
}

std::vector<uint8_t> StoredColorShader(bool bigEndian, const std::vector<uint8_t>& blob)
{
    // The fields are written in the order the shader reads them: asset name, script, a further
    // text, decoded size, compressed blob, dependency count and baked flag. The size is that of
    // the uncompressed blob, because a raw LZ4 block does not record it.
    StoredBytesWriter writer(bigEndian);
    writer.Text("stored color").Text(kColorShaderText).Text("");
    writer.U32(static_cast<uint32_t>(blob.size())).Bytes(ShaderAssetTest::CompressLZ4(blob)).U32(0).Flag(true);
    return writer.Result();
}

using ShaderAssetGLES = ShaderAssetGLESTest;

}  // namespace

TEST(ShaderAssetPrograms, BuiltinAndFixtureProgramsAreValidGLSLES)
{
    TemporaryFolder folder;
    std::vector<std::string> programs = {kColorProgram};
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
        programs.push_back(source.program);
    for (size_t i = 0; i < programs.size(); ++i)
    {
        const std::string stem = "program" + std::to_string(i);
        EXPECT_TRUE(ValidatesAsStage(folder, stem + ".vert", StageText(programs[i], "VERTEX"))) << programs[i];
        EXPECT_TRUE(ValidatesAsStage(folder, stem + ".frag", StageText(programs[i], "FRAGMENT"))) << programs[i];
    }
}

TEST_F(ShaderAssetGLES, AStoredShaderReadByEveryReaderDrawsTheMaterialsColourWithOneSetPassCall)
{
    const std::vector<uint8_t> blob = MakeSubProgramBlob({[] {
        SubProgramEntryWriter entry;
        entry.Header(4).U32(0).String(kColorProgram).U32(0).U32(0).U32(0).U32(0);
        return entry.Bytes();
    }()});
    for (int reader = 0; reader < 3; ++reader)
    {
        // Tracked objects live until TearDown, which destroys them in reverse order, so each
        // material goes before the shader it uses.
        auto* shader = Track(
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        // Only reader 1, the byte-swapping one, gets big-endian bytes; readers 0 and 2 share the
        // little-endian form.
        const std::vector<uint8_t> bytes = StoredColorShader(reader == 1, blob);
        if (reader == 0)
            ReadTransferBytes<StreamReadTransfer>(*shader, bytes);
        else if (reader == 1)
            ReadTransferBytes<SwappedStreamReadTransfer>(*shader, bytes, kTransferOptionSwapEndianess);
        else
        {
            TypeTree tree;
            GenerateTypeTree(*shader, "Shader", tree, 0);
            dynamic_array<uint8_t> storedBytes = TransferTestByteArray(bytes);
            MemoryCacheReader source(storedBytes);
            CheckedReadTransfer transfer(tree.Root(), 0);
            transfer.Init(source, 0, bytes.size());
            transfer.TransferRoot(*shader, "Shader");
        }
        shader->AfterLoadPrepare();
        shader->AfterLoad(kAfterLoadFromFile);
        // The stored asset name is "stored color", so this name can only come from the parsed
        // shader text.
        EXPECT_STREQ(shader->GetName(), "Test/StoredColor") << reader;
        ASSERT_TRUE(shader->IsSupported()) << reader;

        Material* material = Track(Material::CreateMaterial(shader, 0));
        // Green differs from both the red default and the blue clear: a red pixel would mean the
        // material's value was lost, a blue one that nothing was drawn.
        material->SetColor(FastPropertyName("_Color"), ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));
        BeginBlueFrame();
        // The count is compared as a difference, so calls made before this point do not matter.
        const int32_t before = Device().GetFrameStats().Backend().setPassCalls;
        const VertexInputBindings* inputs = material->SetPass(0, m_Globals);
        EXPECT_EQ(Device().GetFrameStats().Backend().setPassCalls, before + 1);
        ExpectColor(DrawAndReadCentre(inputs), 0.0f, 1.0f, 0.0f);
    }
}
