#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

class GpuProgram;

namespace Tessarine
{
// One compiled variant of a stage: its keyword set, its compiled code until the device's GPU
// program is made from it (lazily, on first selection), what the program reads, and which
// vertex channels feed it. Owned by exactly one Program.
class SubProgram
{
public:
    SubProgram(int32_t gpuProgramKind, const uint8_t* code, size_t codeSize, UsedPropertyList* usedProperties);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    // Makes the device's GPU program once; the code and the name are dropped when it exists.
    void CreateGpuProgram();

    GpuProgramParameterSet& GetParameters() { return m_Parameters; }
    VertexInputBindings& GetVertexInputBindings() { return m_InputBindings; }
    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    // Null programs and those the device cannot run count as unsupported.
    bool HasSupportedGpuProgram() const;
    const ShaderKeywordMask& GetKeywords() const { return m_Keywords; }
    void SetKeywords(const ShaderKeywordMask& keywords) { m_Keywords = keywords; }
    int32_t GetGpuProgramKind() const { return m_GpuProgramKind; }
    const dynamic_array<uint8_t>& GetSource() const { return m_Source; }
    const std::string& GetName() const { return m_Name; }

private:
    GpuProgramParameterSet m_Parameters;
    VertexInputBindings m_InputBindings;
    GpuProgram* m_GpuProgram = nullptr;
    ShaderKeywordMask m_Keywords;
    int32_t m_GpuProgramKind;
    dynamic_array<uint8_t> m_Source{kMemDynamicArray};
    std::string m_Name;
    UsedPropertyList* m_UsedProperties;
};

// The name of the shader being parsed, which new sub-programs take as their debug label.
void SetCurrentShaderName(const char* name);
const char* GetCurrentShaderName();
}  // namespace Tessarine
