#pragma once

// System.IO.File: whether a file exists, and its creation, opening, moving and deletion. Files open for
// reading and writing, not shared: an opening of a file that a stream holds raises IOException.

#include "Platform/Xelcor/ClassLibrary/System/IO/FileStream.h"

namespace System::IO
{
enum class FileMode : int32_t
{
    CreateNew = 1,
    Create = 2,
    Open = 3,
    OpenOrCreate = 4,
    Truncate = 5,
    Append = 6,
};
}
XELCOR_MANAGED_ENUM(System::IO::FileMode);

namespace System::IO
{
struct File : Object
{
    XELCOR_MANAGED_CLASS();

    // False for a missing file, a folder, and a null, blank or invalid path.
    static bool Exists(String* path);
    // Creates the file or empties it.
    static FileStream* Create(String* path);
    // FileNotFoundException when Open or Truncate finds no file, IOException when CreateNew finds
    // one; Append (write-only) raises ArgumentException.
    static FileStream* Open(String* path, FileMode mode);
    // A missing file is no error.
    static void Delete(String* path);
    // Renames the file in one step; with overwrite a file at the destination is replaced, else
    // IOException. FileNotFoundException when the source is no file.
    static void Move(String* sourceFileName, String* destFileName, bool overwrite);
};
}
