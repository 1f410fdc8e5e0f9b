#pragma once

#include <string>
#include <vector>

// A content shader made ready for storing: every "GLSLPROGRAM ... ENDGLSL" block of the source
// becomes the pass's vertex and fragment program declarations naming one compiled program, in
// order, and the block's text becomes that program (both stages, selected by the "VERTEX" and
// "FRAGMENT" defines at compile time). A block with a "#pragma variants A B, C" line becomes one
// program per comma-separated keyword set, each with its keywords defined, chosen at run time by
// the enabled keywords.
struct ContentShaderSource
{
    std::string text;
    std::vector<std::string> programs;
    std::vector<std::vector<std::string>> programKeywords;  // one set per program
};

// False with a message naming the file for an unterminated block, an empty block, or text the
// engine's shader parser refuses.
bool PrepareContentShader(const std::string& source, const std::string& path, ContentShaderSource& prepared,
                          std::string& error);
