/*
 * Defines the per-thread range pointer, null on threads reading no file.
 */
#include "Runtime/ObjectModel/LoadingReferenceRange.h"

constinit thread_local const LoadingReferenceRange* t_LoadingReferenceRange = nullptr;
