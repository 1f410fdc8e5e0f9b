#pragma once

// Whether aspect fill would cut off less than one pixel of a video of this size on a screen
// of that size, so a player can switch from aspect fit to aspect fill.
bool CheckScalingModeAspectFill(double videoWidth, double videoHeight, double screenWidth, double screenHeight);
