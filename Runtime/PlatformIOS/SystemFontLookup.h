#pragma once

#include <string>

// The text subsystem's question for a font of the operating system, and the platform's own
// fallback families. Only names and the font file's path are answered; the caller loads the
// file itself.
struct SystemFontInfo
{
    std::string fontName;
    std::string familyName;
    std::string styleName;
    std::string path;  // empty when the font has no file or its path does not fit
    bool bold = false;
    bool italic = false;
};

// A face of the family, steered by the style; every member empty or false when the system
// has no such family. The match may differ in style: bold and italic tell what it is.
SystemFontInfo LookupSystemFont(const std::string& family, bool bold, bool italic);

// The platform's fallback families in order, ended by a null entry (static storage).
const char* const* GetPlatformFallbackFontNames();
