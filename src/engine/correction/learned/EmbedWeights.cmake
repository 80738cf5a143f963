# Writes OUTPUT, a source file that defines builtInWeights() as the bytes of INPUT.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "std::byte{0x\\1}," bytes "${bytes}")
string(REGEX REPLACE "((std::byte{0x..},){12})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.partial" "// Generated from ${INPUT}.
#include \"engine/correction/learned/BuiltInWeights.h\"

namespace Arvo::Learned {
namespace {

alignas(64) constexpr std::byte kWeights[${size}] = {
${bytes}};

} // namespace

std::span<const std::byte> builtInWeights()
{
    return kWeights;
}

} // namespace Arvo::Learned
")
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
