/*
 * Divides the video's aspect by the screen's: 1920 x 1080 on 1334 x 750 gives about 0.9995, both
 * sides round back up, so true.
 */
#include "Classes/UI/VideoScaling.h"

#include <cmath>

bool CheckScalingModeAspectFill(double videoWidth, double videoHeight, double screenWidth, double screenHeight)
{
    if (videoHeight <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return false;
    const double ratio = (videoWidth / videoHeight) / (screenWidth / screenHeight);
    return videoWidth == std::ceil(float(videoWidth * ratio)) && videoHeight == std::ceil(float(videoHeight * ratio));
}
