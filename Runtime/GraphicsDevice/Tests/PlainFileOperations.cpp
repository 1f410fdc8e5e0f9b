/*
 * Implements the asynchronous reader's file operations with POSIX calls, passing the descriptor
 * around as an opaque pointer.
 */
#include "PlainFileOperations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace
{
void* OpenPlainFile(const char* path)
{
    const int descriptor = open(path, O_RDONLY);
    // Adding 1 keeps descriptor 0 from looking like the null that means failure.
    return descriptor < 0 ? nullptr : reinterpret_cast<void*>(static_cast<intptr_t>(descriptor) + 1);
}

uint64_t ReadPlainFile(void* file, uint64_t offset, void* buffer, uint64_t size)
{
    const int descriptor = static_cast<int>(reinterpret_cast<intptr_t>(file) - 1);
    uint64_t total = 0;
    while (total < size)
    {
        // pread may return fewer bytes than asked, so the loop goes on until end of file or an
        // error, and the count so far is returned.
        const ssize_t read = pread(descriptor, static_cast<uint8_t*>(buffer) + total, size - total,
                                   static_cast<off_t>(offset + total));
        if (read <= 0)
            break;
        total += static_cast<uint64_t>(read);
    }
    return total;
}

void ClosePlainFile(void* file)
{
    close(static_cast<int>(reinterpret_cast<intptr_t>(file) - 1));
}
}  // namespace

const AsyncReadFileOperations kPlainFileOperations = {&OpenPlainFile, &ReadPlainFile, &ClosePlainFile};
