#pragma once

#include <cstdint>

class TypeTree;

// Reads one stored type tree at cursor (never past end). File version 10 and versions above
// 11 use the blob encoding, the others the record encoding; swap reverses every multi-byte
// number. The cursor advances past what was read. A failed read leaves the tree partly
// filled for the caller to discard.
bool ReadTypeTree(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int fileVersion, bool swap);
