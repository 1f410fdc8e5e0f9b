/*
 * Runs a value's own Transfer method twice, first to record its layout as a type tree and then to
 * write its data, and joins both behind one leading byte. Because the same method drives both
 * passes, the tree describes the bytes that follow it.
 */
#pragma once

// One stored UI component's fuzz seed: the class byte, the value's type tree in the newest file
// encoding, then the value's bytes, little-endian.

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

template <class T>
std::vector<uint8_t> StoredUISeedOf(uint8_t classByte, T& value)
{
    TypeTree tree(kMemTypeTree);
    // Both passes use the same option and root name; change them together, or the tree may stop
    // matching the data.
    TypeTreeTransfer treeTransfer(tree, kTransferOptionFileReferences);
    treeTransfer.SetObjectRange(&value, sizeof(T));
    treeTransfer.TransferRoot(value, "MonoBehaviour");

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferOptionFileReferences);
    writer.GetStream().Init(sink);
    writer.TransferRoot(value, "MonoBehaviour");
    // The writer reaches the array through the cache writer, so finish the stream before copying
    // from the array below.
    writer.GetStream().Finish();

    std::vector<uint8_t> seed = {classByte};
    const std::vector<uint8_t> treeBytes = StoredTypeTreeBytes(tree);
    seed.insert(seed.end(), treeBytes.begin(), treeBytes.end());
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}
