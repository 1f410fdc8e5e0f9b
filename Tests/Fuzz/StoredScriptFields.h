#pragma once

// A script component's stored fields read from a fuzz input's tree and bytes through the
// engine's checked script-field read, as a scene load reads them (header only, for targets that
// link the scripting bridge).

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

inline void ReadStoredScriptFields(XelcorObject* instance, XelcorClass* klass, const TypeTree& tree,
                                   const dynamic_array<uint8_t>& bytes, bool swapData)
{
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapData ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    if (transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true) == CheckedReadTransfer::kNotStored)
        return;
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
    transfer.EndTransfer();
}
