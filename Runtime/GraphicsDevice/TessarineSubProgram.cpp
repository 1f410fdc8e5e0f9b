/*
 * Turns one variant's compiled code into a GPU program and gives that program back at the end. The
 * constructor copies the code and takes its label from a per-thread name, so SetCurrentShaderName
 * has to run on the same thread beforehand. CreateGpuProgram passes both to the current device and
 * copies the parameters and input bindings it reports into this object.
 */
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"

namespace Tessarine
{
namespace
{
thread_local std::string gCurrentShaderName;
}

void SetCurrentShaderName(const char* name) { gCurrentShaderName = name != nullptr ? name : ""; }
const char* GetCurrentShaderName() { return gCurrentShaderName.c_str(); }

SubProgram::SubProgram(int32_t gpuProgramKind, const uint8_t* code, size_t codeSize, UsedPropertyList* usedProperties)
    : m_GpuProgramKind(gpuProgramKind), m_Name(gCurrentShaderName), m_UsedProperties(usedProperties)
{
    if (code != nullptr)
        m_Source.append(code, code + codeSize);
}

SubProgram::~SubProgram()
{
    if (m_GpuProgram == nullptr)
        return;
    if (GfxDevice* device = PeekGfxDevice())
        device->DestroyGpuProgram(m_GpuProgram);
    else
        delete m_GpuProgram;
}

bool SubProgram::HasSupportedGpuProgram() const { return m_GpuProgram != nullptr && m_GpuProgram->IsSupported(); }

void SubProgram::CreateGpuProgram()
{
    if (m_GpuProgram != nullptr)
        return;
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    GpuProgramOutputs outputs;
    outputs.usedProperties = m_UsedProperties;
    outputs.shaderName = m_Name.c_str();
    m_GpuProgram = device->CreateGpuProgram(m_GpuProgramKind, m_Source.data(), m_Source.size(), outputs);
    if (HasSupportedGpuProgram())
        device->SetGpuProgramName(m_GpuProgram, m_Name.c_str());
    // The device may hand back the set this object already owns; the address test avoids assigning
    // it to itself.
    if (outputs.parameters != nullptr && outputs.parameters != &m_Parameters)
        m_Parameters = *outputs.parameters;
    if (outputs.inputBindings != nullptr)
        m_InputBindings = *outputs.inputBindings;
    // A null result keeps code and name, so a later call can try again. An unsupported program
    // still counts as made and drops both.
    if (m_GpuProgram != nullptr)
    {
        m_Source = dynamic_array<uint8_t>(kMemDynamicArray);
        m_Name.clear();
    }
}
}  // namespace Tessarine
