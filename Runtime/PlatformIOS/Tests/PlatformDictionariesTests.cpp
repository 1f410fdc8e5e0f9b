#include <string>

#include <gtest/gtest.h>

#include "Runtime/PlatformIOS/PlatformDictionaries.h"

namespace
{
TEST(PlatformDictionaries, SetsReplacesAndLeavesOutTextThatIsNoString)
{
    HostHeaderFields dictionary = NewMutableDictionary(4);
    EXPECT_TRUE(dictionary.empty());
    DictionarySetStringPair(dictionary, "Accept", "*/*");
    DictionarySetStringPair(dictionary, "X-Name", "caf\xC3\xA9");
    DictionarySetStringPair(dictionary, "Accept", "text/plain");     // same key: the value changes in place
    DictionarySetStringPair(dictionary, "accept", "lower");          // keys compare exactly
    DictionarySetStringPair(dictionary, "X-Bad", "\xC3");             // a cut sequence makes no string
    DictionarySetStringPair(dictionary, "\xFF", "v");
    EXPECT_EQ(dictionary, (HostHeaderFields{{"Accept", "text/plain"}, {"X-Name", "caf\xC3\xA9"}, {"accept", "lower"}}));
}
} // namespace
