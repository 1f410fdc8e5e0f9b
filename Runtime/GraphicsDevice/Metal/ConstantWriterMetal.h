#pragma once

#include <cstdint>

class GpuProgramParameterSet;

// Writes the first constant block's values of a parameter value stream into `destination`
// (the stage's part of the draw's constant block, `capacity` bytes) in the types the program
// declares: float, int, bool (one byte), half and short. Values that would end past the
// capacity are not written. Returns where the stream's texture part starts, or null when the
// stream does not fit the set.
const uint8_t* WriteMetalConstants(const GpuProgramParameterSet& parameters, const uint8_t* stream,
                                   uint8_t* destination, int32_t capacity);
