#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/GraphicsDevice/SubProgramRecord.h"

namespace Tessarine
{
class SubProgram;
}

// What program creation needs of the shader asset: its decompressed sub-program blob, its
// name for messages and its instance ID as their context.
struct ShaderSubProgramSource
{
    const uint8_t* blob = nullptr;
    size_t blobSize = 0;
    std::string name;
    int32_t instanceID = 0;
};

// The runtime sub-program of a record, its parameters and channel bindings filled; a record
// that refers to compiled data is built from that data when it can be read. Null when the
// device does not run the program type.
Tessarine::SubProgram* CreateSubProgram(const SubProgramRecord& record, UsedPropertyList* usedProperties,
                                        const ShaderSubProgramSource* shader);
bool CheckGpuProgramTypeSupported(int32_t gpuProgramType);
void AddSubProgramParameters(GpuProgramParameterSet& parameters,
                             const std::vector<SubProgramRecord::ValueParameter>& values,
                             const std::vector<SubProgramRecord::MatrixParameter>& matrices, int32_t constantBuffer,
                             UsedPropertyList* usedProperties);
