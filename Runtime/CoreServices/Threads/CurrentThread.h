#pragma once

#include <pthread.h>

// The calling thread's platform handle.
pthread_t GetCurrentThreadHandle();
// Stores the calling thread as the main thread; runtime start-up calls it first.
void RememberMainThread();
bool CurrentThreadIsMainThread();
