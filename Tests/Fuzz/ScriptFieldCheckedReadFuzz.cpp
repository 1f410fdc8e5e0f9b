// Links: Mono SceneGraph ObjectModel AssetLoading CoreServices Xelcor EngineAPI
// A stored type tree and the bytes written under it, both from the input, read by field names into
// a script object with one field of each kind. The first byte chooses the byte order of the tree
// (bit 0) and of the data (bit 1); the tree is in the blob encoding.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Fuzz/ScriptFieldFuzzClasses.h"

namespace
{
constexpr int kBlobFileVersion = 17;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartScripting();
        RegisterAllFieldConversions();
        return true;
    }();
    (void)started;
    if (size < 1)
        return 0;
    const bool swapTree = (data[0] & 1) != 0;
    const bool swapData = (data[0] & 2) != 0;
    const uint8_t* cursor = data + 1;
    const uint8_t* end = data + size;
    TypeTree tree(kMemTypeTree);
    if (!ReadTypeTree(tree, cursor, end, kBlobFileVersion, swapTree))
        return 0;
    dynamic_array<uint8_t> bytes;
    bytes.resize(static_cast<size_t>(end - cursor));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = cursor[i];
    ScriptingObjectPtr instance = ScriptingObjectNew(Fields::Class());
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapData ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    if (transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true) == CheckedReadTransfer::kNotStored)
        return 0;
    TransferScriptData(transfer, instance, Fields::Class(), nullptr);
    transfer.EndTransfer();
    return 0;
}
