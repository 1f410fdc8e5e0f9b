/*
 * Turns the words of one field line into the bytes or object a script field stores, and answers
 * false, with a cause for the message, when they do not fit. ParseFixedFieldValue branches on the
 * family: bools, whole numbers, doubles and layer masks are read from their text by their own
 * rules, while the remaining families first become a list of doubles that is then shaped into a
 * rotation, byte colour or run of floats. Curves, gradients and rectangle offsets have their own
 * entry points, which fill an object instead of raw bytes. The number parsers underneath are
 * strict: the whole text must be consumed and the value must be in range before it is narrowed.
 */
#include "Tools/DataBuilder/Content/ContentFieldValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Platform/Xelcor/Metadata.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/RectOffset.h"

namespace
{
// Field lines give angles in degrees, but the Euler conversion is handed radians: 90 becomes about
// 1.5708.
constexpr double kFieldDegreesToRadians = 3.14159265358979323846 / 180.0;

// Keeps empty parts, so callers see doubled or trailing separators: "1,,2" gives "1", "", "2", and
// empty text gives one empty part. The number parsers and the name lookups then refuse the empty
// part instead of skipping it.
std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        // After a trailing separator start equals the text's size, which find and substr both
        // accept, so the last part comes out empty.
        start = at + 1;
    }
}

// Puts the words back together with single blanks, so extra words stay visible to a comparison:
// "yes no" matches neither "yes" nor "no".
std::string JoinedFieldWords(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Reads a finite double that takes up the whole text; out is written only on success.
bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would look like a failure here.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text such as "1.5x", ERANGE catches "1e999", and isfinite
    // catches "inf" and "nan", which strtod reads without an error. Later range checks can thus
    // count on ordinary numbers.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Every word split at commas, as numbers: "1,2,3" and "1 2 3" alike.
bool ParseNumbers(const std::vector<std::string>& words, std::vector<double>& numbers)
{
    // Emptied first because the caller's vector may hold earlier numbers. On failure it keeps the
    // numbers read before the bad part, so its content counts only after true.
    numbers.clear();
    for (const std::string& word : words)
    {
        for (const std::string& part : SplitAt(word, ','))
        {
            double value = 0.0;
            if (!ParseDouble(part, value))
                return false;
            numbers.push_back(value);
        }
    }
    return true;
}

// Reads a whole number between low and high, both included. A leading blank or plus, which strtoll
// would accept, is refused; a minus is allowed.
bool ParseSigned(const std::string& text, int64_t low, int64_t high, int64_t& out)
{
    if (text.empty() || std::strchr(" +", text[0]) != nullptr)
        return false;
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: "0x10" is 16, and "010" is octal, so 8 and not 10.
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (end != text.c_str() + text.size() || errno == ERANGE || value < low || value > high)
        return false;
    out = value;
    return true;
}

// The unsigned counterpart of ParseSigned, needed for values above the signed 64-bit range. The
// minus has to be refused by hand, since strtoull takes "-1" and wraps it to the largest 64-bit
// value.
bool ParseUnsigned(const std::string& text, uint64_t high, uint64_t& out)
{
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (end != text.c_str() + text.size() || errno == ERANGE || value > high)
        return false;
    out = value;
    return true;
}

// An enum's value: names joined by '|' (flags) or a number.
bool ParseEnumValue(ScriptingClassPtr klass, const std::string& text, int64_t& out)
{
    int64_t value = 0;
    // A number is tried first and is not compared with the enum's names, so combinations without a
    // name can be given. No name is lost by this, as C# identifiers cannot start with a digit or a
    // minus.
    if (ParseSigned(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value))
    {
        out = value;
        return true;
    }
    value = 0;
    // Names are matched exactly, case included, and combined by OR: names with the values 1 and 4
    // give 5. One unknown or empty name refuses the whole text and leaves out as it was.
    for (const std::string& name : SplitAt(text, '|'))
    {
        bool found = false;
        for (const auto& [enumName, enumValue] : klass->enumValues)
        {
            if (name == enumName)
            {
                value |= enumValue;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    out = value;
    return true;
}

// Lists the enum's names, separated by commas, for the message of a refused value.
std::string EnumChoices(ScriptingClassPtr klass)
{
    std::string choices;
    for (const auto& [name, value] : klass->enumValues)
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    return choices;
}

// Tells a System.Char field from a plain 16-bit number, since both arrive as the UInt16 family; a
// null class counts as a number.
bool IsCharClass(ScriptingClassPtr klass)
{
    return klass != nullptr && std::strcmp(klass->name, "Char") == 0 && std::strcmp(klass->namespaze, "System") == 0;
}

// One UTF-8 character of the Basic Multilingual Plane as its UTF-16 unit.
bool ParseCharacter(const std::string& text, uint16_t& out)
{
    // Unsigned bytes keep the comparison with 0x80 and the masks correct where char is signed.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    if (text.size() == 1 && bytes[0] < 0x80)
    {
        out = bytes[0];
        return true;
    }
    // Lead byte 110xxxxx and one continuation byte: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    if (text.size() == 2 && (bytes[0] & 0xE0) == 0xC0 && (bytes[1] & 0xC0) == 0x80)
    {
        out = uint16_t(((bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F));
        // A result below 0x80 would have fitted one byte, and UTF-8 does not allow such overlong
        // forms. The three-byte case does the same below 0x800 and also refuses surrogates, which
        // are no characters by themselves.
        return out >= 0x80;
    }
    if (text.size() == 3 && (bytes[0] & 0xF0) == 0xE0 && (bytes[1] & 0xC0) == 0x80 && (bytes[2] & 0xC0) == 0x80)
    {
        out = uint16_t(((bytes[0] & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F));
        return out >= 0x800 && !(out >= 0xD800 && out <= 0xDFFF);
    }
    return false;
}

// Copies the bytes instead of assigning through a cast pointer, so out needs no particular
// alignment. T decides how many bytes are written, which is why callers cast to the exact field
// width first.
template <class T>
void Store(void* out, T value)
{
    std::memcpy(out, &value, sizeof(T));
}

// Reads one word as the integer type of the family. An enum goes by its class and takes names as
// well as numbers; the other types are range-checked at their own width.
bool ParseInteger(ScriptFieldFamily family, ScriptingClassPtr klass, const std::string& text, void* out)
{
    const bool isEnum = klass != nullptr && klass->kind == XelcorClassKind::kEnum;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    if (isEnum)
    {
        if (!ParseEnumValue(klass, text, signedValue))
            return false;
        // A byte-sized enum is checked before the cast, which would otherwise turn 256 into 0.
        if (family == kScriptFieldFamilyUInt8 && (signedValue < 0 || signedValue > 255))
            return false;
        if (family == kScriptFieldFamilyUInt8)
            Store(out, uint8_t(signedValue));
        else
            Store(out, int32_t(signedValue));
        return true;
    }
    switch (family)
    {
        case kScriptFieldFamilyUInt8:
            // The comma expression stores only after the parse succeeded and then yields true, so
            // a refused number leaves out untouched. The cases below follow the same pattern.
            return ParseUnsigned(text, 0xFF, unsignedValue) && (Store(out, uint8_t(unsignedValue)), true);
        case kScriptFieldFamilySInt8:
            return ParseSigned(text, -128, 127, signedValue) && (Store(out, int8_t(signedValue)), true);
        case kScriptFieldFamilySInt16:
            return ParseSigned(text, -32768, 32767, signedValue) && (Store(out, int16_t(signedValue)), true);
        case kScriptFieldFamilyUInt16:
        {
            uint16_t unit = 0;
            // The character is tried before the number, so for a Char field "7" is the digit
            // character 0x37, while "65" is no single character and falls through to the number
            // 65, the letter A.
            if (IsCharClass(klass) && ParseCharacter(text, unit))
                return Store(out, unit), true;
            return ParseUnsigned(text, 0xFFFF, unsignedValue) && (Store(out, uint16_t(unsignedValue)), true);
        }
        case kScriptFieldFamilyInt32:
            return ParseSigned(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), signedValue) &&
                   (Store(out, int32_t(signedValue)), true);
        case kScriptFieldFamilyUInt32:
            return ParseUnsigned(text, 0xFFFFFFFFu, unsignedValue) && (Store(out, uint32_t(unsignedValue)), true);
        case kScriptFieldFamilySInt64:
            return ParseSigned(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), signedValue) &&
                   (Store(out, signedValue), true);
        case kScriptFieldFamilyUInt64:
            return ParseUnsigned(text, std::numeric_limits<uint64_t>::max(), unsignedValue) && (Store(out, unsignedValue), true);
        default: return false;
    }
}

// Floats as they lie in the value: vectors, rects (x, y, width, height), colours, bounds
// (centre, extents); a matrix is written row by row and held column by column.
bool StoreFloats(ScriptFieldFamily family, const std::vector<double>& numbers, void* out, std::string& cause)
{
    struct Shape
    {
        ScriptFieldFamily family;
        size_t count;
        const char* what;
    };
    // Each row ties a family to the count of floats it stores and to the wording of its message,
    // so another plain float family needs only a row here.
    static const Shape kShapes[] = {
        {kScriptFieldFamilyFloat, 1, "a number"},
        {kScriptFieldFamilyVector2, 2, "x,y"},
        {kScriptFieldFamilyVector3, 3, "x,y,z"},
        {kScriptFieldFamilyVector4, 4, "x,y,z,w"},
        {kScriptFieldFamilyRect, 4, "x,y,width,height"},
        {kScriptFieldFamilyColor, 4, "r,g,b,a"},
        {kScriptFieldFamilyAABB, 6, "centre x,y,z and extents x,y,z"},
        {kScriptFieldFamilyMatrix4x4, 16, "sixteen numbers, row by row"},
    };
    for (const Shape& shape : kShapes)
    {
        if (shape.family != family)
            continue;
        std::vector<double> values = numbers;
        // A colour of three channels is opaque: "1,0,0" is stored as 1,0,0,1.
        if (family == kScriptFieldFamilyColor && values.size() == 3)
            values.push_back(1.0);
        if (values.size() != shape.count)
        {
            cause = std::string("takes ") + shape.what;
            return false;
        }
        std::vector<float> floats(values.size());
        for (size_t i = 0; i < values.size(); ++i)
        {
            // Converting a double beyond the float range is undefined in C++, so the size is
            // checked before the cast.
            if (std::fabs(values[i]) > double(std::numeric_limits<float>::max()))
            {
                cause = "holds a number beyond a float";
                return false;
            }
            floats[i] = float(values[i]);
        }
        if (family == kScriptFieldFamilyMatrix4x4)
        {
            std::vector<float> columns(16);
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    columns[size_t(4 * column + row)] = floats[size_t(4 * row + column)];
            floats = columns;
        }
        std::memcpy(out, floats.data(), floats.size() * sizeof(float));
        return true;
    }
    // No row matched. The cause is left alone here, and the caller fills it in.
    return false;
}

// Builds a 32-bit mask from one number or from layer names. Blanks separate names just as '|'
// does, so "a|b c" names three layers.
bool ParseLayerMask(const std::vector<std::string>& words, const ContentLayerLookup& layers, void* out, std::string& cause)
{
    uint64_t number = 0;
    // A single number is the mask itself and not a layer index: 5 selects layers 0 and 2.
    if (words.size() == 1 && ParseUnsigned(words[0], 0xFFFFFFFFu, number))
    {
        Store(out, uint32_t(number));
        return true;
    }
    uint32_t mask = 0;
    for (const std::string& word : words)
    {
        for (const std::string& name : SplitAt(word, '|'))
        {
            // With no lookup given, every name counts as unknown and only the number form works.
            const int layer = layers ? layers(name) : -1;
            if (layer < 0 || layer > 31)
            {
                cause = "names no layer '" + name + "'";
                return false;
            }
            // Layers 0 and 5 give 1 | 32 = 33. The shift is unsigned because layer 31 reaches the
            // top bit.
            mask |= 1u << layer;
        }
    }
    Store(out, mask);
    return true;
}
}  // namespace

// The families handled in the switch return from it; those that reach the default go on to the
// shared number path below. The caller must give out room for the family's full size and pass
// cause in empty, since the last fallback tests it.
bool ParseFixedFieldValue(ScriptFieldFamily family, ScriptingClassPtr klass, const std::vector<std::string>& words,
                          const ContentLayerLookup& layers, void* out, std::string& cause)
{
    if (words.empty())
    {
        cause = "needs a value";
        return false;
    }
    const std::string text = JoinedFieldWords(words);
    switch (family)
    {
        case kScriptFieldFamilyBool:
            if (text != "yes" && text != "no")
            {
                cause = "is yes or no";
                return false;
            }
            Store(out, uint8_t(text == "yes" ? 1 : 0));
            return true;
        case kScriptFieldFamilyUInt8:
        case kScriptFieldFamilySInt8:
        case kScriptFieldFamilySInt16:
        case kScriptFieldFamilyUInt16:
        case kScriptFieldFamilyInt32:
        case kScriptFieldFamilyUInt32:
        case kScriptFieldFamilySInt64:
        case kScriptFieldFamilyUInt64:
            // The word count is tested because the joined text of "1 2" should not reach the
            // integer parser as one value.
            if (words.size() == 1 && ParseInteger(family, klass, text, out))
                return true;
            if (klass != nullptr && klass->kind == XelcorClassKind::kEnum)
                cause = "takes a number or one of " + EnumChoices(klass);
            else
                cause = "takes a whole number that fits " + std::string(kScriptFieldFamilyLayouts[family].typeName);
            return false;
        case kScriptFieldFamilyDouble:
        {
            double value = 0.0;
            if (words.size() != 1 || !ParseDouble(text, value))
            {
                cause = "takes a number";
                return false;
            }
            Store(out, value);
            return true;
        }
        case kScriptFieldFamilyBitField: return ParseLayerMask(words, layers, out, cause);
        default: break;
    }
    // From here on the value is a list of numbers, split at blanks or commas alike, and only their
    // count and range depend on the family.
    std::vector<double> numbers;
    if (!ParseNumbers(words, numbers))
    {
        cause = "takes numbers";
        return false;
    }
    if (family == kScriptFieldFamilyQuaternion)
    {
        if (numbers.size() != 3)
        {
            cause = "takes Euler angles x,y,z in degrees";
            return false;
        }
        // The three angles are scaled while still doubles and narrowed to float afterwards.
        const Vector3f radians(float(numbers[0] * kFieldDegreesToRadians), float(numbers[1] * kFieldDegreesToRadians),
                               float(numbers[2] * kFieldDegreesToRadians));
        const Quaternionf rotation = EulerToQuaternionWithOrder(radians, kDefaultRotationOrder);
        // Stored in the order x, y, z, w, whatever the member order of the quaternion type.
        const float values[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
        std::memcpy(out, values, sizeof(values));
        return true;
    }
    if (family == kScriptFieldFamilyColor32)
    {
        // Without a fourth number alpha is full, here 255 because this colour is held in bytes.
        if (numbers.size() == 3)
            numbers.push_back(255.0);
        uint8_t bytes[4];
        // A bad channel empties the list, which ends the loop and makes the count test below fail,
        // so wrong values and wrong counts share one message. The bound of 4 keeps a longer list
        // from writing past bytes.
        for (size_t i = 0; i < numbers.size() && i < 4; ++i)
        {
            if (!(numbers[i] >= 0.0 && numbers[i] <= 255.0) || std::floor(numbers[i]) != numbers[i])
                numbers.clear();
            else
                bytes[i] = uint8_t(numbers[i]);
        }
        if (numbers.size() != 4)
        {
            cause = "takes r,g,b,a as whole numbers from 0 to 255";
            return false;
        }
        std::memcpy(out, bytes, sizeof(bytes));
        return true;
    }
    if (StoreFloats(family, numbers, out, cause))
        return true;
    // StoreFloats gives its own cause for a wrong count or size; an empty one means that the
    // family is not in its table.
    if (cause.empty())
        cause = "has no content form";
    return false;
}

// Replaces the curve's keys, one word to a key. No words give an empty curve and true, and after a
// failure the keys read so far stay in it.
bool ParseCurveFieldValue(const std::vector<std::string>& words, AnimationCurve& curve, std::string& cause)
{
    curve.GetKeys().clear();
    for (const std::string& word : words)
    {
        std::vector<double> parts;
        for (const std::string& part : SplitAt(word, ':'))
        {
            double value = 0.0;
            // A bad part empties the list and ends the loop, so it is reported by the count test
            // below together with a wrong number of parts.
            if (!ParseDouble(part, value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
                parts.clear();
            else
                parts.push_back(value);
            if (parts.empty())
                break;
        }
        // Slopes come as a pair or not at all: "0:1" and "0:1:2:2" are keys, "0:1:2" is not.
        if (parts.size() != 2 && parts.size() != 4)
        {
            cause = "takes keys <time>:<value>[:<in slope>:<out slope>], not '" + word + "'";
            return false;
        }
        const Keyframe key(static_cast<float>(parts[0]), static_cast<float>(parts[1]),
                           parts.size() == 4 ? static_cast<float>(parts[2]) : 0.0f,
                           parts.size() == 4 ? static_cast<float>(parts[3]) : 0.0f);
        // Times are compared as floats, as they are stored, so two times that differ only beyond
        // float precision count as equal and are refused.
        if (!curve.GetKeys().empty() && !(key.time > curve.GetKeys().back().time))
        {
            cause = "takes its keys in ascending time";
            return false;
        }
        curve.GetKeys().push_back(key);
    }
    // The keys were changed directly through GetKeys, so whatever the curve cached from the
    // earlier ones must be dropped.
    curve.InvalidateCache();
    return true;
}

// Writes the keys into the gradient's fixed arrays as it goes and sets the counts last, so the
// gradient is complete only after true.
bool ParseGradientFieldValue(const std::vector<std::string>& words, Gradient& gradient, std::string& cause)
{
    if (words.size() < 2 || words.size() > size_t(Gradient::kMaxKeys))
    {
        cause = "takes two to eight keys <time>:<r>,<g>,<b>,<a>";
        return false;
    }
    // Below the permitted range, so that a first key at time 0 passes the ascending test.
    double lastTime = -1.0;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const size_t colon = words[i].find(':');
        double time = 0.0;
        std::vector<double> channels;
        // Each key must be one word. Only the first colon splits it, so a second one ends up in a
        // channel and fails as a number.
        if (colon == std::string::npos || !ParseDouble(words[i].substr(0, colon), time) ||
            !ParseNumbers({words[i].substr(colon + 1)}, channels) || (channels.size() != 4 && channels.size() != 3))
        {
            cause = "takes keys <time>:<r>,<g>,<b>,<a>, not '" + words[i] + "'";
            return false;
        }
        if (channels.size() == 3)
            channels.push_back(1.0);
        if (!(time >= 0.0 && time <= 1.0) || !(time > lastTime))
        {
            cause = "takes key times in ascending order from 0 to 1";
            return false;
        }
        lastTime = time;
        uint8_t bytes[4];
        for (size_t c = 0; c < 4; ++c)
        {
            if (!(channels[c] >= 0.0 && channels[c] <= 1.0))
            {
                cause = "takes colour channels from 0 to 1";
                return false;
            }
            // Rounds to the nearest step: 0.5 gives 127.5 and is stored as 128, where a plain cast
            // would give 127.
            bytes[c] = uint8_t(std::lround(channels[c] * 255.0));
        }
        gradient.key[i] = ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
        // Colour and alpha keys share the time, scaled to an integer, since both are made from the
        // same word.
        gradient.ctime[i] = gradient.atime[i] = uint16_t(std::lround(time * Gradient::kTimeScale));
    }
    gradient.m_NumColorKeys = gradient.m_NumAlphaKeys = uint8_t(words.size());
    return true;
}

// Takes four whole numbers, negative ones included, split at commas or blanks. Sides are written
// one by one, so the offset is complete only after true.
bool ParseRectOffsetFieldValue(const std::vector<std::string>& words, RectOffset& offset, std::string& cause)
{
    std::vector<double> numbers;
    if (!ParseNumbers(words, numbers) || numbers.size() != 4)
    {
        cause = "takes left,right,top,bottom";
        return false;
    }
    // The order here is the order of the text: left, right, top, bottom.
    int32_t* sides[4] = {&offset.left, &offset.right, &offset.top, &offset.bottom};
    for (size_t i = 0; i < 4; ++i)
    {
        // The limit of 1e9 lies within the 32-bit range, so the cast below cannot overflow.
        if (std::floor(numbers[i]) != numbers[i] || std::fabs(numbers[i]) > 1e9)
        {
            cause = "takes whole numbers";
            return false;
        }
        *sides[i] = int32_t(numbers[i]);
    }
    return true;
}
