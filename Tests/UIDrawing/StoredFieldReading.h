#pragma once

// Reads a stored value's fields into a script component the way a scene load does: the value's
// data-builder seed (type tree, then bytes) through the engine's checked script-field read.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Xelcor/ObjectLayout.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tools/DataBuilder/StoredUISeed.h"

// The same from a fuzz seed: the class byte, the tree, the bytes.
inline void ReadStoredSeedInto(XelcorObject* component, XelcorClass* klass, const std::vector<uint8_t>& seed)
{
    TypeTree tree(kMemTypeTree);
    const uint8_t* cursor = seed.data() + 1;
    const uint8_t* end = seed.data() + seed.size();
    ASSERT_TRUE(ReadTypeTree(tree, cursor, end, 15, false));
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.resize(size_t(end - cursor));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = cursor[i];
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), CheckedReadTransfer::kNotStored);
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(component), klass, nullptr);
    transfer.EndTransfer();
}

template <class Stored>
void ReadStoredFieldsInto(XelcorObject* component, XelcorClass* klass, Stored& stored)
{
    ReadStoredSeedInto(component, klass, StoredUISeedOf(0, stored));
}
