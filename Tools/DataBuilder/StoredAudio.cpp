/*
 * Reads a list of sound files, packs them into one sample bank and writes that bank to a resource
 * file, then reports where in it the bank lies.
 */
#include "Tools/DataBuilder/StoredAudio.h"

#include <cstdio>

namespace
{
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // ftell gives -1 on failure, which becomes an empty buffer here. An empty file counts as a
    // failure too.
    bytes.resize(size > 0 ? size_t(size) : 0);
    bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return read && !bytes.empty();
}
}  // namespace

bool WriteAudioClipResource(const std::string& path, const std::string& resourceName,
                            const std::vector<std::string>& soundFiles, StreamedResource& bankRange, size_t lead)
{
    std::vector<SampleBankSubsound> subsounds(soundFiles.size());
    // All inputs are read before the output is opened, so an unreadable one leaves an existing
    // resource as it was.
    for (size_t i = 0; i < soundFiles.size(); ++i)
        if (!ReadWholeFile(soundFiles[i], subsounds[i].bytes))
            return false;
    std::vector<uint8_t> bank = WriteSampleBank(subsounds);
    std::vector<uint8_t> resource(lead, 0);
    resource.insert(resource.end(), bank.begin(), bank.end());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(resource.data(), 1, resource.size(), file) == resource.size();
    // fclose stands first so that it runs even after a failed write.
    written = std::fclose(file) == 0 && written;
    bankRange.m_Source = resourceName;
    // With a lead of 16 and a bank of 100 bytes, the range is offset 16, size 100.
    bankRange.m_Offset = lead;
    bankRange.m_Size = bank.size();
    return written;
}
