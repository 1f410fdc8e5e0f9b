#pragma once

#include <cstdint>

// Whether a sub-program whose platform text is `text` is for another renderer than the running
// one and is to be skipped. Without a text nothing is skipped; the GLES renderers keep the
// sub-programs whose text names one of the device's shader platform tags.
bool IsSubProgramForOtherPlatform(int32_t rendererCode, const char* text);
