#pragma once

// sRGB transfer per colour component, in single precision. Above 1 (HDR colours) the plain
// powers 2.2 and 1/2.2 apply.
float SRGBToLinearValue(float value);
float LinearToSRGBValue(float value);
