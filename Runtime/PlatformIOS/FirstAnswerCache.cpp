#include "Runtime/PlatformIOS/FirstAnswerCache.h"

#include <cstring>

namespace
{
// Every kept text hangs on one process-wide chain, so it is never freed and never looks
// leaked.
struct KeptText
{
    KeptText* previous;  // the characters follow this header
};

std::mutex gKeptTextsMutex;
KeptText* gKeptTexts = nullptr;
}

const char* KeepTextForProcessLifetime(const std::string& text)
{
    KeptText* kept = static_cast<KeptText*>(::operator new(sizeof(KeptText) + text.size() + 1));
    char* characters = reinterpret_cast<char*>(kept + 1);
    std::memcpy(characters, text.c_str(), text.size() + 1);
    std::lock_guard<std::mutex> lock(gKeptTextsMutex);
    kept->previous = gKeptTexts;
    gKeptTexts = kept;
    return characters;
}
