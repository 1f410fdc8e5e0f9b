/*
 * Gives the tests a clean process-wide file system, whole-file access to the host disk, repeatable
 * byte patterns and the text an action prints. The host file helpers go through std::fstream and
 * not through the file system under test, so a test can prepare or check a file independently of
 * it.
 */
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"

#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Tests/Support/LogCapture.h"

FreshFileSystem::FreshFileSystem()
{
    DestroyFileSystem();
    CreateFileSystem();
    FileSystem::SetCurrentDirectory("");
}

FreshFileSystem::~FreshFileSystem()
{
    DestroyFileSystem();
    CreateFileSystem();
    FileSystem::SetCurrentDirectory("");
}

std::vector<uint8_t> ReadWholeHostFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteWholeHostFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteWholeHostFile(const std::string& path, const std::string& text)
{
    WriteWholeHostFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> MakeSampleBytes(size_t size, uint32_t seed)
{
    static const char* const kWords[] = {"transform ", "position ", "m_Children ", "rotation ", "\x01\x02\x03\x04"};
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    uint32_t state = seed * 2654435761u + 1;
    while (bytes.size() < size)
    {
        state = state * 1664525u + 1013904223u;
        // The top four bits give 0 to 15: below 8 a word is written, otherwise one noise byte. The
        // index wraps at five, so a choice of 6 writes kWords[1], cut off if size is reached.
        uint32_t choice = state >> 28;
        if (choice < 8)
        {
            for (const char* c = kWords[choice % 5]; *c != '\0' && bytes.size() < size; ++c)
                bytes.push_back(uint8_t(*c));
        }
        else
            bytes.push_back(uint8_t(state >> 8));
    }
    return bytes;
}

std::string ConsoleTextOf(const std::function<void()>& action)
{
    LogCapture capture;
    testing::internal::CaptureStdout();
    action();
    std::string printed = testing::internal::GetCapturedStdout();
    // Hook text comes first and standard output second, whatever order the action produced them
    // in.
    return capture.ConsoleText() + printed;
}

std::vector<uint8_t> MakeNoiseBytes(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}
