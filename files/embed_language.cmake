# Writes OUTPUT, a C++ source that holds the language file INPUT (lang/chinese.lng) as UTF-8 string
# literals, one a line. StringTable::builtIn() parses it like any language file, so the file is the
# one source of the built-in texts. Run at build time: cmake -DINPUT=... -DOUTPUT=... -P this file.
file(READ "${INPUT}" content)
string(REPLACE "\\" "\\\\" content "${content}")
string(REPLACE "\"" "\\\"" content "${content}")
string(REPLACE "\r" "\\r" content "${content}")
string(REPLACE "\t" "\\t" content "${content}")
string(REPLACE "\n" "\\n\"\n           \"" content "${content}")
file(WRITE "${OUTPUT}"
  "// Generated at build time from lang/chinese.lng by files/embed_language.cmake; edit those instead.\n"
  "#include \"files/builtin_language.h\"\n"
  "\n"
  "std::string_view qx::builtInLanguageFile()\n"
  "{\n"
  "    return \"${content}\";\n"
  "}\n")
