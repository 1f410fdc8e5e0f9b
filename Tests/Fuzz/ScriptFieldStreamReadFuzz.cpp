// Links: Mono SceneGraph ObjectModel AssetLoading CoreServices Xelcor EngineAPI
// Stored bytes of a script component's serialized fields read back into a managed object whose
// class holds one field of each kind: numbers, strings, engine values, arrays, lists, nested
// classes and structs, object references, and curves, gradients and rectangle offsets.
#include <cstddef>
#include <cstdint>

#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Tests/Fuzz/ScriptFieldFuzzClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadScriptFieldsFromInput<StreamReadTransfer>(data, size);
    // And with the class's cached lists, which read in place where the values lie whole in the
    // reader's span.
    static MonoScriptCache cache;
    cache.klass = Fields::Class();
    ReadScriptFieldsFromInput<StreamReadTransfer>(data, size, &cache);
    return 0;
}
