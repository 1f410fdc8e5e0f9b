/*
 * Packs the built-in shaders into one serialized file. Plain sources come first, then those with
 * variants, and each becomes a stored shader under its own local file ID. The caller's objects
 * follow, and the file is written only at the end, so a failed compression returns false before
 * WriteFile is reached.
 */
#include "Tools/DataBuilder/BuiltinResourceFile.h"

#include "Tools/DataBuilder/BuiltinShaderPrograms.h"
#include "Tools/DataBuilder/DeferredShaderSources.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredShader.h"

namespace
{
constexpr int kShaderClassID = 48;
}  // namespace

bool WriteBuiltinResourceFile(const std::string& path, const std::function<void(SerializedFileBuilder&)>& addObjects)
{
    SerializedFileBuilder file;
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
    {
        StoredShader shader;
        shader.m_Name = source.resourceName;
        shader.m_Script = source.text;
        const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(source.program);
        // The stored size is that of the blob before compression, so it is taken from here and not
        // from the compressed bytes.
        shader.decompressedSize = static_cast<uint32_t>(blob.size());
        if (!CompressSubProgramBlob(blob, shader.m_SubProgramBlob))
            return false;
        file.AddValue(source.localFileID, kShaderClassID, shader, "Shader");
    }
    for (const BuiltinVariantShaderSource& source : GetBuiltinVariantShaderSources())
    {
        StoredShader shader;
        shader.m_Name = source.resourceName;
        shader.m_Script = source.text;
        const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(source.variants);
        shader.decompressedSize = static_cast<uint32_t>(blob.size());
        if (!CompressSubProgramBlob(blob, shader.m_SubProgramBlob))
            return false;
        file.AddValue(source.localFileID, kShaderClassID, shader, "Shader");
    }
    // An empty function adds nothing; calling it without this test would throw.
    if (addObjects)
        addObjects(file);
    return file.WriteFile(path);
}
