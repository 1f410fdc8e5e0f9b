#pragma once

#include <pthread.h>

// The calling thread's platform handle.
pthread_t GetCurrentThreadHandle();
// Stores the calling thread as the main thread; runtime start-up calls it first.
void RememberMainThread();
bool CurrentThreadIsMainThread();
// The processor the calling thread runs on at this moment, or -1 where the platform does not say.
int GetCurrentProcessor();
