#pragma once

#include <cstdint>
#include <vector>

class TypeTree;

// Rewrites little-endian object bytes into big-endian ones, field by field, as the layout
// describes them: scalars are reversed, array counts first read then reversed.
void SwapStoredBytesToBigEndian(const TypeTree& tree, std::vector<uint8_t>& bytes);
