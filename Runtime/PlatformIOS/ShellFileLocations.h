#pragma once

// Where the application's files live, as the shell answers it. Text answers are kept from
// the first call that yields one and stay valid for the rest of the process.

// The first user-domain documents folder, or null when the system names none.
const char* ShellGetDocumentsPath();
// Sets (excluded) or removes the file's do-not-back-up attribute "com.apple.MobileBackup";
// true when that succeeded.
bool ShellSetExcludedFromBackup(const char* path, bool excluded);

void ForgetShellFileLocations();
