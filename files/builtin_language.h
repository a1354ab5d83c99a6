#pragma once
// The Simplified Chinese language file (lang/chinese.lng), compiled in at build time: the source of
// the built-in texts, so the program's own texts and the shipped file cannot differ.

#include <string_view>

namespace qx {

// The file's bytes, UTF-8 "number=text" lines.
std::string_view builtInLanguageFile();

}  // namespace qx
