#pragma once

// Opening and closing a stored array field in the checked read, shared by every element kind.

#include <cstdint>

class CheckedReadTransfer;

// Opens the stored array field: its "vector" node and its "Array". Answers the stored count, 0
// for a stored field without a readable array, -1 when the field is not stored or its count
// cannot fit in the object (both frames are then closed). closeCount says how many frames to
// close afterwards.
int32_t OpenStoredScriptArray(CheckedReadTransfer& transfer, const char* name, int& closeCount);
void CloseStoredScriptArray(CheckedReadTransfer& transfer, int closeCount);
