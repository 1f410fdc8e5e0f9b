// Links: Mono SceneGraph ObjectModel AssetLoading CoreServices Xelcor EngineAPI
// Stored bytes of the scripting bridge's serialized classes (the scripting manager, script
// assets, text assets, the runtime-initialize-on-load manager, script components) read back
// field by field.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/TextAsset.h"

namespace
{
template <class Transfer, class T>
void ReadInto(const dynamic_array<uint8_t>& bytes, T& object)
{
    MemoryCacheReader source(bytes);
    Transfer transfer;
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(object, T::GetClassStringStatic());
}

template <class T>
void ReadBoth(const dynamic_array<uint8_t>& bytes)
{
    T plain(kMemBaseObject, kCreateObjectDefault);
    ReadInto<StreamReadTransfer>(bytes, plain);
    T swapped(kMemBaseObject, kCreateObjectDefault);
    ReadInto<SwappedStreamReadTransfer>(bytes, swapped);
}
// A script component binds the script its bytes name while reading; the binding is released
// the way destruction releases it.
void ReadScriptComponent(const dynamic_array<uint8_t>& bytes)
{
    MonoBehaviour plain(kMemBaseObject, kCreateObjectDefault);
    ReadInto<StreamReadTransfer>(bytes, plain);
    plain.CleanupBeforeDestroy();
    MonoBehaviour swapped(kMemBaseObject, kCreateObjectDefault);
    ReadInto<SwappedStreamReadTransfer>(bytes, swapped);
    swapped.CleanupBeforeDestroy();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        RuntimeInitialize();
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes;
    bytes.resize(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = data[i];
    ReadBoth<MonoManager>(bytes);
    ReadBoth<MonoScript>(bytes);
    ReadBoth<TextAsset>(bytes);
    ReadBoth<RuntimeInitializeOnLoadManager>(bytes);
    ReadScriptComponent(bytes);
    return 0;
}
