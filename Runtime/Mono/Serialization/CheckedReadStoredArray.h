#pragma once

// Opening and closing a stored array field in the checked read, shared by every element kind.

#include <cstdint>

class CheckedReadTransfer;

// Opens the stored array field: its "vector" node and its "Array". Answers the stored count, 0
// for a stored field without a readable array, -1 when the field is not stored or its count
// cannot fit in the object (both frames are then closed). closeCount says how many frames to
// close afterwards. Elements of a class that stores nothing (minimumElementSize 0) are bounded
// by a count limit instead of by the bytes left.
int32_t OpenStoredScriptArray(CheckedReadTransfer& transfer, const char* name, int& closeCount, uint32_t minimumElementSize = 1);
void CloseStoredScriptArray(CheckedReadTransfer& transfer, int closeCount);
