#pragma once

#include <cstdint>
#include <string_view>

// Packs "major.minor.fix<type><number>" (for example 1.2.3p4) so that versions compare as
// unsigned integers: bits 28-31 major tens, 24-27 major units, 20-23 minor, 16-19 fix,
// 12-15 release type, 0-11 the release number as three decimal digits. A text that ends
// before the release type counts as release 'r' 0; an empty text packs to 0.
uint32_t PackVersionNumber(std::string_view text);

// Release type codes: 'a' 4, 'b' 6, 'd' 2, 'f' and 'r' 8, 'p' 10 (either case), others 0.
uint32_t VersionReleaseTypeCode(char type);
