#pragma once

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// The engine's callbacks in the sound kit. Memory goes to the engine allocator, 16-byte aligned,
// labelled by the kit's memory kind; files are read through the engine's file system, archives
// included. They run on whichever kit thread asks and touch no audio state.
namespace AudioFMODCallbacks
{
MemoryLabel LabelForMemoryType(FMOD_MEMORY_TYPE type);
void* Allocate(unsigned int size, FMOD_MEMORY_TYPE type, const char* source);
void* Reallocate(void* block, unsigned int size, FMOD_MEMORY_TYPE type, const char* source);
void Free(void* block, FMOD_MEMORY_TYPE type, const char* source);

FMOD_RESULT FileOpen(const char* name, int unicode, unsigned long long* fileSize, void** handle, void** userData);
FMOD_RESULT FileClose(void* handle, void* userData);
FMOD_RESULT FileRead(void* handle, void* buffer, unsigned int size, unsigned int* read, void* userData);
FMOD_RESULT FileSeek(void* handle, unsigned long long position, void* userData);
}  // namespace AudioFMODCallbacks
