#pragma once

// The write, read and deletion procedures that every owner of one of the game's save files
// shares. A file's path is the persistent data folder followed directly by the file's literal
// (which carries its own leading separator).
//
// A write goes to a temporary file beside the file, is flushed to the disk and then renamed over
// the file, so a write that fails part-way (a full disk, a missing folder) leaves the old file
// whole; the temporary file is removed and the error raised on. A read of a file that is empty,
// truncated or not exactly a record of the expected class is logged once, with the path and the
// reason, and gives no record: the owner keeps what it holds and its caller goes on. Such a file
// stays until the next write replaces it.

namespace System
{
struct Object;
struct String;
struct Type;
}

namespace Game::SavedGameFile
{
System::String* PathOf(const char* fileName);
void Write(const char* fileName, System::Object* record);
// The file's record, or null when the file is missing (silently) or refused (logged).
System::Object* Read(const char* fileName, System::Type* recordType);
// Removes the file when it exists.
void Delete(const char* fileName);
}
