/*
 * Resolves a managed tag name to its number through the tag manager, turning each failure into a
 * managed exception.
 */
#include "Runtime/Mono/TagFromManagedString.h"

#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"

int TagFromManagedString(ScriptingStringPtr name)
{
    if (name == nullptr)
        RaiseNullReferenceException("Tag: tag name is null.");
    const std::string text = ScriptingStringToUTF8(name);
    TagManager* tags = GetTagManagerPtr();
    // Without a tag manager every name ends up reported as not defined.
    const int tag = tags != nullptr ? tags->TagFromName(text) : -1;
    if (tag == -1)
        RaiseOrvexException("Tag: %s is not defined.", text.c_str());
    return tag;
}
