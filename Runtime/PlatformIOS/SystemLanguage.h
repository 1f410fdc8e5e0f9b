#pragma once

// The engine's language numbers (0 Afrikaans ... 41 Traditional Chinese); 42 is unknown.
constexpr int kSystemLanguageUnknown = 42;

// The language number of a language code: an exact code first, then the first code that
// shares its first two characters, else unknown. "en-GB" gives 10, "zh-TW" 6.
int SystemLanguageFromCode(const char* code);

// The language number of the user's preferred language, looked up once and kept.
int GetCachedSystemLanguage();
void ForgetCachedSystemLanguage();
