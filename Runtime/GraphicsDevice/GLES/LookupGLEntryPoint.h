#pragma once

// The address of the named GL function in the process image, or null.
void* LookupGLEntryPoint(const char* name);
