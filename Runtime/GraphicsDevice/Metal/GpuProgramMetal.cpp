/*
 * Compiles one stage's Metal source into its entry function, and on each apply writes that stage's
 * constants and textures from a value stream. Construction ends with either a function or the
 * not-supported mark. Applying writes straight into the current device's constant ring, so the
 * stage's space there has to be laid out beforehand.
 */
#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"

#include <string>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/Metal/ConstantWriterMetal.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"

namespace
{
constexpr int kSourceLineLength = 4096;
}

// A type other than the vertex one becomes stage 2. A null source is compiled as empty text, and a
// null device skips compilation.
GpuProgramMetal::GpuProgramMetal(MTLDevice* device, int32_t programType, const uint8_t* source, size_t size)
    : m_Stage(programType == kGpuProgramMetalVertex ? 1 : 2)
{
    m_ImplementationKind = kImplementationKind;
    const std::string text = source != nullptr ? std::string(reinterpret_cast<const char*>(source), size) : "";
    std::shared_ptr<NSError> error;
    std::shared_ptr<MTLLibrary> library = device != nullptr ? device->NewLibraryWithSource(text, &error) : nullptr;
    // Tested apart from the library: an error is printed with the source even if a library came
    // back, and only a missing function decides support.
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
    GfxDeviceMetal* device = GetCurrentGfxDeviceMetal();
    if (device == nullptr || stream == nullptr)
        return;
    const ConstantBufferRingMetal& ring = device->GetConstantRing();
    // The writer returns where the stream's textures start, so the constants have to be read
    // first.
    const uint8_t* textures = WriteMetalConstants(parameters, stream, ring.StageData(m_Stage), ring.StageSize(m_Stage));
    if (textures != nullptr)
        ApplyStreamTextures(textures, *device, m_Stage);
}
