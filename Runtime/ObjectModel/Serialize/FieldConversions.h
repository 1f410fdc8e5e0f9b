#pragma once

class CheckedReadTransfer;

// Reads the stored value of the open field of a checked read and stores it, as the current
// type, at destination.
using ConversionFunction = bool (*)(void* destination, CheckedReadTransfer& transfer);

// Keys are (stored type name, current type name) by text; registering a key again replaces
// its conversion. Names are kept, not copied.
void RegisterConversion(const char* storedType, const char* currentType, ConversionFunction conversion);
ConversionFunction FindConversion(const char* storedType, const char* currentType);

// The engine's conversions: float/double, int to float and every pair of the integer and bool
// types. Filled when the persistent manager is created, cleared when it is destroyed.
void RegisterAllFieldConversions();
void ClearFieldConversions();
