#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Replaces the process file system by a fresh one for one test and restores a fresh one (and
// an empty current directory) afterwards, so mounts of one test never leak into another.
class FreshFileSystem
{
public:
    FreshFileSystem();
    ~FreshFileSystem();
};

// The console text printed while the action runs, whether it went through the console hook
// or straight to standard output.
std::string ConsoleTextOf(const std::function<void()>& action);

std::vector<uint8_t> ReadWholeHostFile(const std::string& path);
void WriteWholeHostFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteWholeHostFile(const std::string& path, const std::string& text);
// Deterministic bytes that compress somewhat (runs and words mixed with noise).
std::vector<uint8_t> MakeSampleBytes(size_t size, uint32_t seed);
// Deterministic bytes that no compressor shrinks.
std::vector<uint8_t> MakeNoiseBytes(size_t size, uint32_t seed);
