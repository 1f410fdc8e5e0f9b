#include "Tools/DataBuilder/BuiltinResourceFile.h"

#include "Runtime/AssetLoading/Compression/Lz4Compressor.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredShader.h"

namespace
{
constexpr int kShaderClassID = 48;

bool CompressLZ4(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& compressed)
{
    Lz4Compressor compressor;
    compressed.resize(static_cast<size_t>(compressor.GetMaxCompressedSize(static_cast<int32_t>(bytes.size()))));
    uint64_t size = compressed.size();
    if (!compressor.Compress(bytes.data(), bytes.size(), compressed.data(), &size))
        return false;
    compressed.resize(static_cast<size_t>(size));
    return true;
}
}  // namespace

bool WriteBuiltinResourceFile(const std::string& path)
{
    SerializedFileBuilder file;
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
    {
        StoredShader shader;
        shader.m_Name = source.resourceName;
        shader.m_Script = source.text;
        const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(source.program);
        shader.decompressedSize = static_cast<uint32_t>(blob.size());
        if (!CompressLZ4(blob, shader.m_SubProgramBlob))
            return false;
        file.AddValue(source.localFileID, kShaderClassID, shader, "Shader");
    }
    return file.WriteFile(path);
}
