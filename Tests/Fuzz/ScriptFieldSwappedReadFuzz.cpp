// Links: Mono SceneGraph ObjectModel AssetLoading CoreServices Xelcor EngineAPI
// Stored bytes of the other byte order read back into a script object with one field of each kind.
#include <cstddef>
#include <cstdint>

#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/ScriptFieldFuzzClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadScriptFieldsFromInput<SwappedStreamReadTransfer>(data, size);
    return 0;
}
