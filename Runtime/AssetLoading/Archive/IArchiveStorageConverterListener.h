#pragma once

class ArchiveStorageConverter;
class ArchiveStorageReader;

// Told by a converter, on its worker (or the feeding thread without one), when the incoming
// archive's header and later its directory are known. False stops the conversion.
class IArchiveStorageConverterListener
{
public:
    virtual ~IArchiveStorageConverterListener() = default;
    // The place to choose the output with ArchiveStorageConverter::OpenOutput.
    virtual bool ArchiveHeaderReady(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
    virtual bool ArchiveDirectoryReady(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
};
