#pragma once

struct ScreenshotImage;

// Encodes the image (3 or 4 channels) as PNG into a file beside the path and renames it into
// place only when every byte was written, so a failed write (full disk, missing folder) leaves
// no partial file under the final name. False on any failure.
bool WritePNGFile(const ScreenshotImage& image, const char* path);
