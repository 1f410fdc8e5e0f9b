#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"

// Reads typed values out of a content description's properties and keeps the first message
// of what was wrong, naming the file and the line.
class ContentValues
{
public:
    explicit ContentValues(const std::string& path) : m_Path(path) {}

    // The property's values from `first` on as `count` numbers.
    bool Numbers(const ContentProperty& property, float* out, int count, size_t first = 0);
    bool Vector(const ContentProperty& property, Vector3f& out, size_t first = 0);
    bool Color(const ContentProperty& property, ColorRGBA& out, size_t first = 0);
    // One value at `index` (the property's single word, for example).
    bool Word(const ContentProperty& property, std::string& out, size_t index = 0);
    // Option "key=a,b,c" as `count` numbers; absent options keep `out` unless required.
    bool OptionNumbers(const ContentProperty& property, const char* key, float* out, int count, bool required);
    bool OptionColor(const ContentProperty& property, const char* key, ColorRGBA& out, bool required);
    // "a,b,c" as `count` numbers; `name` names the value in the message.
    bool CommaNumbers(const std::string& text, int line, const char* name, float* out, int count);
    bool OptionWord(const ContentProperty& property, const char* key, std::string& out, bool required);
    // Option "key=yes|no"; absent (or empty) keeps `out`.
    bool OptionYesNo(const ContentProperty& property, const char* key, bool& out);
    // Option "key=<one of the names>", stored as its position in the list; absent (or empty)
    // keeps `out`.
    bool OptionChoice(const ContentProperty& property, const char* key, std::initializer_list<const char*> names,
                      int32_t& out);

    // Records the message (the first one is kept) and answers false.
    bool Fail(int line, const std::string& cause);
    // Records a message that already names its file (another file's fault).
    bool FailWith(const std::string& message);
    const std::string& GetError() const { return m_Error; }
    const std::string& GetPath() const { return m_Path; }
    // The file later messages name (a prefab's, while its blocks are built).
    void SetPath(const std::string& path) { m_Path = path; }

private:
    bool ParseNumber(const std::string& text, float& out, int line);

    std::string m_Path;
    std::string m_Error;
};
