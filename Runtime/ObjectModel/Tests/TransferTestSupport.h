#pragma once

// Running plain test structures through the transfer visitors over memory streams.

#include <cstdint>
#include <vector>

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

inline dynamic_array<uint8_t> TransferTestByteArray(const std::vector<uint8_t>& bytes)
{
    dynamic_array<uint8_t> array(kMemTempAlloc);
    array.append(bytes.data(), bytes.data() + bytes.size());
    return array;
}

inline std::vector<uint8_t> TransferTestVector(const dynamic_array<uint8_t>& array)
{
    return std::vector<uint8_t>(array.begin(), array.end());
}

template <class T>
std::vector<uint8_t> WriteTransferBytes(T& data, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer(flags);
    transfer.GetStream().Init(sink);
    transfer.TransferRoot(data, "TestData");
    transfer.GetStream().Finish();
    return TransferTestVector(bytes);
}

// Returns the end position the reader reached.
template <class Reader, class T>
size_t ReadTransferBytes(T& data, const std::vector<uint8_t>& bytes, uint32_t flags = 0)
{
    dynamic_array<uint8_t> storedBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(storedBytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(data, "TestData");
    return transfer.GetStream().End();
}

// Writes stored with its own routine and type tree, then reads it back into current through
// the checked reader, as a file written by an older build would be read.
template <class Stored, class Current>
void CheckedReadTransferBytes(Stored& stored, Current& current, uint32_t flags = 0, const char* typeName = "TestData")
{
    TypeTree tree;
    GenerateTypeTree(stored, typeName, tree, 0);
    std::vector<uint8_t> bytes = WriteTransferBytes(stored);
    dynamic_array<uint8_t> storedBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(storedBytes);
    CheckedReadTransfer transfer(tree.Root(), flags);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(current, typeName);
}

// An object reference field as persistent classes hold it.
struct TransferTestReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};
