#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

// A shader loaded the way the player loads one the data builder stored: its text and one GLES 3
// program holding both stages, compressed, read through the shader's own field routine. Links
// the data builder's program helpers.
inline Shader* NewStoredGLES3Shader(const char* name, const char* text, const char* program)
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(program);
    std::vector<uint8_t> compressed;
    CompressSubProgramBlob(blob, compressed);
    StoredBytesWriter writer;
    writer.Text(name).Text(text).Text("");
    writer.U32(static_cast<uint32_t>(blob.size())).Bytes(compressed).U32(0).Flag(true);
    ReadTransferBytes<StreamReadTransfer>(*shader, writer.Result());
    shader->AfterLoadPrepare();
    shader->AfterLoad(kAfterLoadFromFile);
    return shader;
}
