/*
 * Collects the messages of a shader's parsing and program compilation in an ordered set. The
 * ordering both decides which messages count as repeats and puts errors first, so HasErrors needs
 * only one record.
 */
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"

bool ShaderErrors::Order::operator()(const ShaderErrorRecord& a, const ShaderErrorRecord& b) const
{
    if (a.warning != b.warning)
        return !a.warning;
    if (int byFile = a.file.compare(b.file); byFile != 0)
        return byFile < 0;
    if (a.line != b.line)
        return a.line < b.line;
    if (a.platform != b.platform)
        return a.platform < b.platform;
    return a.message.compare(b.message) < 0;
}

void ShaderErrors::AddError(const std::string& message, int32_t line, bool warning, bool programError)
{
    // File and platform keep their defaults, so records added here differ only by severity, line
    // and text. Inserting a repeat changes nothing: the first record stays, with its program-error
    // flag.
    ShaderErrorRecord record;
    record.message = message;
    record.line = line;
    record.warning = warning;
    record.programError = programError;
    m_Errors.insert(std::move(record));
}

bool ShaderErrors::HasErrors() const
{
    // Errors sort first, so the first record answers.
    return !m_Errors.empty() && !m_Errors.begin()->warning;
}

void ShaderErrors::ClearNonProgramErrors()
{
    // The loop header has no increment because erase already returns the next record.
    for (RecordSet::iterator it = m_Errors.begin(); it != m_Errors.end();)
    {
        if (it->programError)
            ++it;
        else
            it = m_Errors.erase(it);
    }
}
