// Links: GraphicsDevice ShaderProperties CoreServices
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/GraphicsDevice/SubProgramData.h"
#include "Runtime/GraphicsDevice/SubProgramRecord.h"
#include "Tests/Fuzz/FuzzSupport.h"

// The input is a decompressed sub-program blob: every entry its directory names is read, and
// the whole input is read as one entry too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    for (uint32_t index = 0; index < 16; ++index)
    {
        const uint8_t* entry = nullptr;
        size_t length = 0;
        if (!GetSubProgramBlobEntry(data, size, index, entry, length))
            break;
        GetSubProgramDataType(entry, length);
        std::unique_ptr<SubProgramRecord> record(ReadSubProgramData(entry, length));
    }
    std::unique_ptr<SubProgramRecord> whole(ReadSubProgramData(data, size));
    return 0;
}
