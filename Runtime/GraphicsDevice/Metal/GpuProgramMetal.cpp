#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"

#include <string>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"

namespace
{
constexpr int kSourceLineLength = 4096;
}

GpuProgramMetal::GpuProgramMetal(MTLDevice* device, int32_t programType, const uint8_t* source, size_t size)
    : m_Stage(programType == kGpuProgramMetalVertex ? 1 : 2)
{
    m_ImplementationKind = 2;
    const std::string text = source != nullptr ? std::string(reinterpret_cast<const char*>(source), size) : "";
    std::shared_ptr<NSError> error;
    std::shared_ptr<MTLLibrary> library = device != nullptr ? device->NewLibraryWithSource(text, &error) : nullptr;
    if (error != nullptr)
    {
        const std::string& description = error->localizedDescription;
        PrintConsole("%s\n%s\n\n", description.empty() ? "<unknown>" : description.c_str(),
                     error->localizedFailureReason.c_str());
        PrintConsoleLines(text.c_str(), kSourceLineLength);
    }
    if (library != nullptr)
    {
        m_Function = library->NewFunctionWithName(kEntryPoint);
        if (m_Function == nullptr)
            PrintConsole("Metal: Failed to get shader entry point '%s'\n", kEntryPoint);
    }
    if (m_Function == nullptr)
        SetNotSupported();
}

GpuProgramMetal::~GpuProgramMetal() = default;

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameterSet& parameters, const uint8_t* stream)
{
    // Constants reach the device's ring through SetShadersThreadable.
    (void)parameters, (void)stream;
}
