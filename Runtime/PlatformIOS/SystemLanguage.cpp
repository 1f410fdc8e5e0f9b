#include "Runtime/PlatformIOS/SystemLanguage.h"

#include <cstring>
#include <iterator>

#include "Runtime/PlatformIOS/FirstAnswerCache.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

namespace
{
struct LanguageCodeNumber
{
    const char* code;
    int number;
};

// Lookup order matters: the two-character fallback takes the first row that matches.
const LanguageCodeNumber kLanguageCodeNumbers[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},       {"be", 3},       {"bg", 4},     {"ca", 5},  {"zh", 6},
    {"zh-Hans", 40}, {"zh-Hant", 41}, {"zh-HK", 41}, {"hr", 31}, {"cs", 7},  {"da", 8},  {"nl", 9},
    {"en", 10}, {"et", 11}, {"fo", 12},      {"fi", 13},      {"fr", 14},    {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18},      {"is", 19},      {"id", 20},    {"in", 20}, {"it", 21},
    {"ja", 22}, {"ko", 23}, {"lv", 24},      {"lt", 25},      {"no", 26},    {"nb", 26}, {"pl", 27},
    {"pt", 28}, {"ro", 29}, {"ru", 30},      {"sr", 31},      {"sk", 32},    {"sl", 33}, {"es", 34},
    {"sv", 35}, {"th", 36}, {"tr", 37},      {"uk", 38},      {"vi", 39},
};
static_assert(std::size(kLanguageCodeNumbers) == 47);

FirstAnswerCache<int> gCachedSystemLanguage;
}

int SystemLanguageFromCode(const char* code)
{
    if (code == nullptr)
        return kSystemLanguageUnknown;
    for (const LanguageCodeNumber& row : kLanguageCodeNumbers)
        if (std::strcmp(row.code, code) == 0)
            return row.number;
    for (const LanguageCodeNumber& row : kLanguageCodeNumbers)
        if (std::strncmp(row.code, code, 2) == 0)
            return row.number;
    return kSystemLanguageUnknown;
}

int GetCachedSystemLanguage()
{
    return gCachedSystemLanguage.Get([] { return SystemLanguageFromCode(ShellGetPreferredLanguage()); });
}

void ForgetCachedSystemLanguage()
{
    gCachedSystemLanguage.Forget();
}
