#pragma once

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"

// Plain files for the asynchronous read thread in tests: the engine's file layer sits above
// this library.
extern const AsyncReadFileOperations kPlainFileOperations;
