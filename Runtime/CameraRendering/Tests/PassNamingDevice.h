#pragma once

#include <map>
#include <string>

#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

// A test device that knows each program by its source text, so a draw can tell which pass was
// applied: every test pass's vertex program is named after the pass ("ok" names none).
class PassNamingDevice : public TessarineTestDevice
{
public:
    PassNamingDevice() : TessarineTestDevice(kGfxRendererMetal) {}

    GpuProgram* CreateGpuProgram(int32_t type, const uint8_t* source, size_t size, GpuProgramOutputs& outputs) override
    {
        GpuProgram* program = TessarineTestDevice::CreateGpuProgram(type, source, size, outputs);
        m_Names[program] = std::string(reinterpret_cast<const char*>(source), size);
        return program;
    }
    void DestroyGpuProgram(GpuProgram* program) override
    {
        m_Names.erase(program);
        TessarineTestDevice::DestroyGpuProgram(program);
    }
    void SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                              const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                              const uint8_t* const parameterStreams[kGpuProgramStageCount]) override
    {
        currentPass.clear();
        for (int stage = 0; stage < kGpuProgramStageCount && currentPass.empty(); ++stage)
        {
            const auto found = programs[stage] != nullptr ? m_Names.find(programs[stage]) : m_Names.end();
            if (found != m_Names.end() && found->second != "ok")
                currentPass = found->second;
        }
        TessarineTestDevice::SetShadersThreadable(programs, parameters, parameterStreams);
    }

    std::string currentPass;

private:
    std::map<GpuProgram*, std::string> m_Names;
};
