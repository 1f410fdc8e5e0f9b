/*
 * Makes reference blocks for the compression tests by calling liblz4 directly and by running the
 * xz program through the shell. Failures are thrown, so a test never continues with an empty
 * reference.
 */
#include "Runtime/AssetLoading/Tests/ExternalCompressors.h"

#include <cstdio>
#include <lz4.h>
#include <lz4hc.h>
#include <stdexcept>
#include <string>

#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

std::vector<uint8_t> Lz4CompressBlock(const std::vector<uint8_t>& data, bool highCompression)
{
    // The buffer has liblz4's worst-case size, so running out of room cannot be the cause of a
    // failure.
    std::vector<uint8_t> out(size_t(LZ4_compressBound(int(data.size()))));
    const char* source = reinterpret_cast<const char*>(data.data());
    char* destination = reinterpret_cast<char*>(out.data());
    int produced = highCompression
                       ? LZ4_compress_HC(source, destination, int(data.size()), int(out.size()), LZ4HC_CLEVEL_MAX)
                       : LZ4_compress_default(source, destination, int(data.size()), int(out.size()));
    if (produced <= 0)
        throw std::runtime_error("liblz4 could not compress");
    out.resize(size_t(produced));
    return out;
}

std::vector<uint8_t> XzLzmaAloneStream(const std::vector<uint8_t>& data, const char* options)
{
    TemporaryFolder folder;
    std::string input = folder.Child("input.bin");
    WriteWholeHostFile(input, data);
    // The paths are quoted, but the options are not, so the shell can split several of them into
    // separate arguments.
    std::string command = std::string("xz --format=lzma ") + options + " --stdout --keep '" + input + "' > '" + input + ".lzma'";
    if (system(command.c_str()) != 0)
        throw std::runtime_error("xz failed");
    // The result is read into memory before the temporary folder is destroyed on return.
    return ReadWholeHostFile(input + ".lzma");
}

std::vector<uint8_t> LzmaBlockFromXz(const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> stream = XzLzmaAloneStream(data);
    // Removes bytes 5 to 12, the size field, which joins the 5 property bytes to the data.
    stream.erase(stream.begin() + 5, stream.begin() + 13);
    return stream;
}
