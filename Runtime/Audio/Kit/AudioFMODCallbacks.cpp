/*
 * Adapts the kit's memory and file hooks to the engine's allocator and file accessors. Each file
 * handle is a FileAccessor that FileOpen allocates, FileRead and FileSeek use, and FileClose
 * deletes.
 */
#include "Runtime/Audio/Kit/AudioFMODCallbacks.h"

#include <string>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace AudioFMODCallbacks
{
namespace
{
constexpr size_t kKitAlignment = 16;
}  // namespace

MemoryLabel LabelForMemoryType(FMOD_MEMORY_TYPE type)
{
    // Just the low 16 bits name the kind; higher bits are masked off so that they can't spoil the
    // match. Other kinds get the general label.
    switch (type & 0xFFFFu)
    {
        case FMOD_MEMORY_STREAM_FILE:
        case FMOD_MEMORY_STREAM_DECODE:
            return kMemFMODStream;
        case FMOD_MEMORY_SAMPLEDATA:
            return kMemFMODSample;
        case FMOD_MEMORY_DSP_BUFFER:
            return kMemFMODExtraDSP;
        default:
            return kMemFMOD;
    }
}

void* Allocate(unsigned int size, FMOD_MEMORY_TYPE type, const char*)
{
    return AllocateLabeledWithOptions(size, kKitAlignment, LabelForMemoryType(type), 0, "", __LINE__);
}

void* Reallocate(void* block, unsigned int size, FMOD_MEMORY_TYPE type, const char*)
{
    return ReallocateLabeled(block, size, kKitAlignment, LabelForMemoryType(type), 0, "", __LINE__);
}

void Free(void* block, FMOD_MEMORY_TYPE type, const char*)
{
    // The label is worked out again from the type, so it equals the one from Allocate when the kit
    // passes the same type.
    FreeLabeled(block, LabelForMemoryType(type));
}

FMOD_RESULT FileOpen(const char* name, int, unsigned long long* fileSize, void** handle, void**)
{
    if (name == nullptr || fileSize == nullptr || handle == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    FileAccessor* accessor = NewLabeled<FileAccessor>(kMemAudio);
    if (accessor == nullptr)
        return FMOD_ERR_MEMORY;
    FileSystem* fileSystem = GetFileSystem();
    std::string path = fileSystem != nullptr ? fileSystem->ToAbsolutePath(name) : std::string(name);
    FileEntryData entry(path.c_str());
    if (!accessor->Open(entry, kFileOpenRead, 0))
    {
        // No handle has been handed out yet, so the accessor is deleted here and the outputs stay
        // untouched.
        DeleteLabeled(accessor, kMemAudio);
        return FMOD_ERR_FILE_NOTFOUND;
    }
    *fileSize = accessor->Size();
    *handle = accessor;
    return FMOD_OK;
}

FMOD_RESULT FileClose(void* handle, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_FILE_BAD;
    FileAccessor* accessor = static_cast<FileAccessor*>(handle);
    bool closed = accessor->Close();
    // The accessor goes even when Close fails, so the handle is dead after this call either way.
    DeleteLabeled(accessor, kMemAudio);
    return closed ? FMOD_OK : FMOD_ERR_FILE_BAD;
}

FMOD_RESULT FileRead(void* handle, void* buffer, unsigned int size, unsigned int* read, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_INTERNAL;
    uint64_t count = 0;
    if (!static_cast<FileAccessor*>(handle)->Read(size, buffer, &count))
        return FMOD_ERR_FILE_BAD;
    // The count is stored before the end of file is reported: asking for 4096 bytes with 1000 left
    // stores 1000 and returns FMOD_ERR_FILE_EOF.
    if (read != nullptr)
        *read = static_cast<unsigned int>(count);
    return count < size ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT FileSeek(void* handle, unsigned long long position, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_INTERNAL;
    return static_cast<FileAccessor*>(handle)->Seek(static_cast<int64_t>(position), kFileSeekBegin) ? FMOD_OK : FMOD_ERR_FILE_BAD;
}
}  // namespace AudioFMODCallbacks
