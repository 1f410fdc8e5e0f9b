#pragma once

#include <cstdint>
#include <set>
#include <string>

// One message of a shader parse or of its program compilation.
struct ShaderErrorRecord
{
    std::string message;
    std::string messageDetails;
    std::string file;
    int32_t platform = -1;
    int32_t line = 0;
    bool warning = false;
    bool programError = false;
};

// The messages of one shader, kept in a fixed order: errors before warnings, then by file, line,
// platform and message. Two records equal in those five are one record, whatever their details
// or program-error flag, so a message repeated for the same line is listed once.
class ShaderErrors
{
public:
    struct Order
    {
        bool operator()(const ShaderErrorRecord& a, const ShaderErrorRecord& b) const;
    };
    using RecordSet = std::set<ShaderErrorRecord, Order>;

    void AddError(const std::string& message, int32_t line, bool warning, bool programError);
    bool HasErrors() const;
    // Drops the messages of an earlier parse; messages of program compilation stay.
    void ClearNonProgramErrors();
    void Clear() { m_Errors.clear(); }

    const RecordSet& GetErrors() const { return m_Errors; }
    size_t Count() const { return m_Errors.size(); }

private:
    RecordSet m_Errors;
};
