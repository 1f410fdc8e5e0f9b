#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Stand-in for UIImage: RGBA pixels. `imageNamed:` answers from the application's asset
// catalogue, which on this host holds only what a test registers; `imageWithContentsOfFile:`
// reads a PNG file. Main thread only.
struct HostImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

std::shared_ptr<const HostImage> HostImageNamed(const std::string& name);
// Null when the file is missing or no readable PNG.
std::shared_ptr<const HostImage> HostImageWithContentsOfFile(const std::string& path);

// Registers an asset under the name, or removes it when image is null.
void HostSetImageAsset(const std::string& name, std::shared_ptr<const HostImage> image);
void HostClearImageAssets();
