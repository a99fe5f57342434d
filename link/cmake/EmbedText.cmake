# Writes a C++ source that holds the bytes of INPUT as a character array named
# by SYMBOL (in namespace vxlink::sim), so the library carries the file and
# needs no path at run time. Run with cmake -P at build time.
if(EXISTS "${INPUT}")
    file(READ "${INPUT}" content HEX)
else()
    set(content "")
endif()
string(LENGTH "${content}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," content "${content}")
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\nnamespace vxlink::sim {\n"
    "extern const char ${SYMBOL}[];\nextern const std::size_t ${SYMBOL}Size;\n"
    "const char ${SYMBOL}[] = {${content}'\\0'};\nconst std::size_t ${SYMBOL}Size = ${byteCount};\n}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
