/*
 * Turns a sub-program record into a runtime sub-program with its keywords, channel bindings and
 * parameters. CreateSubProgram chooses the source: the full record read from the shader's blob
 * when the record has a data index, otherwise the record itself. CreateFromRecord then does the
 * building, adding values and matrices outside any constant buffer first, then the constant
 * buffers, textures and buffers. An unsupported program type ends in null on either path.
 */
#include "Runtime/GraphicsDevice/CreateSubProgram.h"

#include <memory>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/SubProgramData.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
// `format` must hold exactly one %s, which takes the shader's name or the placeholder.
void WarnAboutShaderData(const char* format, const ShaderSubProgramSource* shader)
{
    const char* name = shader != nullptr ? shader->name.c_str() : "<unknown shader>";
    PostLogEntry(FormatString(format, name).c_str(), 0, "", 0, kLogModeWarning,
                 shader != nullptr ? shader->instanceID : 0);
}

// Bindings the sub-program already has win over those of the record. When neither has a bound
// slot, Bind(0, 0) is applied instead.
void CopyChannelBindings(Tessarine::SubProgram& subProgram, const SubProgramRecord& record)
{
    VertexInputBindings& bindings = subProgram.GetVertexInputBindings();
    if (bindings.boundSlots != 0)
        return;
    bindings = record.channelBindings;
    if (record.channelBindings.boundSlots == 0)
        bindings.Bind(0, 0);
}

// The last entry with the name wins, and -1 means that the record lists no bind index for this
// buffer.
int32_t BindIndexOf(const SubProgramRecord& record, const std::string& bufferName)
{
    int32_t bindIndex = -1;
    for (const SubProgramRecord::ConstantBufferBinding& binding : record.constantBufferBindings)
        if (binding.name == bufferName)
            bindIndex = binding.bindIndex;
    return bindIndex;
}

void AddConstantBuffers(GpuProgramParameterSet& parameters, const SubProgramRecord& record,
                        UsedPropertyList* usedProperties)
{
    GfxDevice* device = PeekGfxDevice();
    for (const SubProgramRecord::ConstantBuffer& buffer : record.constantBuffers)
    {
        // Rounds up to a multiple of 16: 20 becomes 32, and 32 stays 32.
        const int32_t size = (buffer.size + 15) & ~15;
        const int32_t index = parameters.AddConstantBlock(buffer.name.c_str(), size, BindIndexOf(record, buffer.name));
        // The block must be in the parameter set before this call, because the device registers it
        // under the property ID held there, with the same rounded size.
        if (device != nullptr)
            device->RegisterConstantBuffer(parameters.GetConstantBlocks()[static_cast<size_t>(index)].propertyID, size);
        // The block's index attaches these parameters to it; CreateFromRecord passes -1 for those
        // outside any constant buffer.
        AddSubProgramParameters(parameters, buffer.values, buffer.matrices, index, usedProperties);
    }
}

Tessarine::SubProgram* CreateFromRecord(const SubProgramRecord& record, UsedPropertyList* usedProperties)
{
    if (!CheckGpuProgramTypeSupported(record.gpuProgramType))
        return nullptr;
    auto* subProgram = new Tessarine::SubProgram(record.gpuProgramType, record.source.data(), record.source.size(),
                                                 usedProperties);
    subProgram->SetKeywords(record.keywords);
    GfxDevice* device = PeekGfxDevice();
    // For this renderer the sub-program goes back with its keywords set but without channel
    // bindings or parameters from the record.
    if (device != nullptr && device->GetRenderer() == kGfxRendererNoParameters)
        return subProgram;

    CopyChannelBindings(*subProgram, record);
    GpuProgramParameterSet& parameters = subProgram->GetParameters();
    AddSubProgramParameters(parameters, record.values, record.matrices, -1, usedProperties);
    AddConstantBuffers(parameters, record, usedProperties);
    // Runs after all values, matrices and constant blocks have been added; texture and buffer
    // parameters come later.
    parameters.BuildPropertyIndex();
    for (const SubProgramRecord::TextureParameter& texture : record.textures)
        parameters.AddTextureParam(texture.index, texture.samplerIndex, texture.name.c_str(), texture.dimension,
                                   usedProperties);
    GpuProgram* program = subProgram->GetGpuProgram();
    // Reaching the limit is still accepted: with 16 units, 16 textures pass and 17 mark the
    // program as not supported. The sub-program is returned either way, so null does not signal
    // this case.
    if (program != nullptr &&
        parameters.GetTextureParams().size() > static_cast<size_t>(GetGraphicsCaps().maxTextureImageUnits))
        program->SetNotSupported();
    for (const SubProgramRecord::BufferParameter& buffer : record.buffers)
        parameters.AddBufferParam(buffer.index, buffer.name.c_str(), usedProperties, -1, -1);
    return subProgram;
}
}  // namespace

bool CheckGpuProgramTypeSupported(int32_t gpuProgramType) { return !IsGpuProgramTypeUnsupported(gpuProgramType); }

void AddSubProgramParameters(GpuProgramParameterSet& parameters,
                             const std::vector<SubProgramRecord::ValueParameter>& values,
                             const std::vector<SubProgramRecord::MatrixParameter>& matrices, int32_t constantBuffer,
                             UsedPropertyList* usedProperties)
{
    for (const SubProgramRecord::ValueParameter& value : values)
        parameters.AddVectorParam(value.index, value.type, value.count, value.name.c_str(), constantBuffer,
                                  usedProperties);
    // The row count comes from the record, while the column count is fixed at 4.
    for (const SubProgramRecord::MatrixParameter& matrix : matrices)
        parameters.AddMatrixParam(matrix.index, matrix.type, matrix.name.c_str(), matrix.rows, 4, constantBuffer,
                                  usedProperties);
}

Tessarine::SubProgram* CreateSubProgram(const SubProgramRecord& record, UsedPropertyList* usedProperties,
                                        const ShaderSubProgramSource* shader)
{
    // A data index of -1 means the record is used directly. If the blob entry is missing or cannot
    // be read, a warning is posted and the record itself is the fallback.
    if (record.dataIndex != -1)
    {
        const uint8_t* data = nullptr;
        size_t length = 0;
        if (shader != nullptr &&
            GetSubProgramBlobEntry(shader->blob, shader->blobSize, static_cast<uint32_t>(record.dataIndex), data, length))
        {
            const int32_t type = GetSubProgramDataType(data, length);
            // The type is tested before the whole entry is parsed. An unsupported type returns
            // null with no warning and no fallback, while type 0 is left for the reader to deal
            // with.
            if (type != 0 && !CheckGpuProgramTypeSupported(type))
                return nullptr;
            // The parsed record is freed on return, so the finished sub-program must not depend on
            // its strings or arrays.
            std::unique_ptr<SubProgramRecord> full(ReadSubProgramData(data, length));
            if (full != nullptr)
                return CreateFromRecord(*full, usedProperties);
            WarnAboutShaderData("Failed to load GpuProgram from binary shader data in '%s'.", shader);
        }
        else
            WarnAboutShaderData("Failed to find expected binary shader data in '%s'.", shader);
    }
    return CreateFromRecord(record, usedProperties);
}
