#pragma once

// "Shared": the default folder name of the download cache.
const char* GetSharedCacheFolderName();
