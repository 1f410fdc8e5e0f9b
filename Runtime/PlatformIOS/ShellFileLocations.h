#pragma once

// Where the application's files live, as the shell answers it. Text answers are kept from
// the first call that yields one and stay valid for the rest of the process.

// The application bundle's folder.
const char* ShellGetBundlePath();
// The first user-domain documents, library and caches folders, or null when the system names none.
const char* ShellGetDocumentsPath();
const char* ShellGetLibraryPath();
const char* ShellGetCachesPath();
// The platform's fallback font families, ended by a null entry.
const char* const* ShellGetFallbackFontTable();
// Sets (excluded) or removes the file's do-not-back-up attribute "com.apple.MobileBackup";
// true when that succeeded.
bool ShellSetExcludedFromBackup(const char* path, bool excluded);

void ForgetShellFileLocations();
