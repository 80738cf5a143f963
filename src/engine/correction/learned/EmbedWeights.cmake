# Writes OUTPUT, a source file that defines builtInWeights() as the name and the bytes of each file of INPUTS, a list
# separated by "|".
string(REPLACE "|" ";" inputs "${INPUTS}")
set(arrays "")
set(spans "")
set(index 0)
foreach(input IN LISTS inputs)
    file(READ "${input}" bytes HEX)
    string(LENGTH "${bytes}" length)
    math(EXPR size "${length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "std::byte{0x\\1}," bytes "${bytes}")
    string(REGEX REPLACE "((std::byte{0x..},){12})" "\\1\n" bytes "${bytes}")
    get_filename_component(name "${input}" NAME)
    get_filename_component(stem "${input}" NAME_WE)
    string(APPEND arrays "// ${name}\nalignas(64) constexpr std::byte kWeights${index}[${size}] = {\n${bytes}};\n\n")
    string(APPEND spans "    BuiltInWeights{\"${stem}\", std::span<const std::byte>(kWeights${index})},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.partial" "// Generated from the weights files of the learned denoiser.
#include \"engine/correction/learned/BuiltInWeights.h\"

#include <array>

namespace Arvo::Learned {
namespace {

${arrays}constexpr std::array<BuiltInWeights, ${index}> kFiles{
${spans}};

} // namespace

std::span<const BuiltInWeights> builtInWeights()
{
    return kFiles;
}

} // namespace Arvo::Learned
")
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
