# Writes a C++ source that holds the bytes of a file, for quillery_embed.
# cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DSYMBOL=<name> -P EmbedFile.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Eight bytes to a line, each as a hexadecimal character constant.
string(REGEX REPLACE "(([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])?([0-9a-f][0-9a-f])?([0-9a-f][0-9a-f])?([0-9a-f][0-9a-f])?([0-9a-f][0-9a-f])?([0-9a-f][0-9a-f])?([0-9a-f][0-9a-f])?)" "\\1\n" lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${lines}")
file(WRITE "${OUTPUT}.new"
  "// Made from ${INPUT} at build time; edit that file instead.\n"
  "#include <cstddef>\n\n"
  "extern const char ${SYMBOL}[];\n"
  "extern const std::size_t ${SYMBOL}Size;\n"
  "const char ${SYMBOL}[] = {\n${bytes}'\\0'};\n"
  "const std::size_t ${SYMBOL}Size = ${size};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
