/*
 * Reads a written archive back through ArchiveStorageReader, so a test can compare its header,
 * blocks, nodes and uncompressed data with what it expects, and computes a CRC-32 with zlib to
 * check the converter's own.
 */
#include "Runtime/AssetLoading/Tests/ArchiveReadBack.h"

#include <zlib.h>

#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

ArchiveReadBack ReadArchiveBack(const std::string& path)
{
    ArchiveReadBack back;
    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    back.result = reader->ReadHeader(path.c_str(), 0);
    if (back.result == kArchiveReadOk)
    {
        back.header = reader->GetHeader();
        back.blocks = reader->GetBlocks();
        back.nodes = reader->GetNodes();
        back.dataStream.resize(size_t(reader->GetDataStreamSize()));
        uint64_t done = 0;
        while (done < back.dataStream.size())
        {
            uint64_t got = 0;
            // A failed or empty read ends the loop, so dataStream is cut to the bytes that really
            // arrived.
            if (!reader->Read(done, back.dataStream.size() - done, back.dataStream.data() + done, &got) || got == 0)
                break;
            done += got;
        }
        back.dataStream.resize(size_t(done));
        reader->Close();
    }
    // Release is due even when ReadHeader failed; Close only pairs with a success.
    reader->Release(kMemFile);
    return back;
}

uint32_t ZlibCrc32(const std::vector<uint8_t>& bytes)
{
    return uint32_t(crc32(crc32(0, nullptr, 0), bytes.data(), uInt(bytes.size())));
}
