// Links: ObjectModel AssetLoading CoreServices
// A stored hash-to-name table ("m_TOS") read by the streamed read in both byte orders, written
// back and read again: the second read must give the table the first one did. The input is the
// stored table.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
struct NameTable
{
    std::map<uint32_t, std::string> names;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(names, "m_TOS");
    }
};

template <class Reader>
NameTable Read(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    NameTable table;
    table.names[1] = "left from before";
    MemoryCacheReader source(bytes);
    Reader transfer(flags, kMemBaseObject);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(table, "NameTable");
    transfer.GetStream().End();
    return table;
}

dynamic_array<uint8_t> Write(NameTable& table)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer(0);
    transfer.GetStream().Init(sink);
    transfer.TransferRoot(table, "NameTable");
    transfer.GetStream().Finish();
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    Read<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    NameTable table = Read<StreamReadTransfer>(bytes, 0);
    dynamic_array<uint8_t> written = Write(table);
    if (Read<StreamReadTransfer>(written, 0).names != table.names)
        std::abort();
    return 0;
}
