/*
 * Hands out a fixed string literal, which callers must not free.
 */
#include "Runtime/CoreServices/Strings/DataFolders.h"

const char* GetSharedCacheFolderName()
{
    return "Shared";
}
