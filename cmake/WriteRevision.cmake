# Writes the branch and the revision of SOURCE_DIR to the header OUTPUT, which is left alone while they stay the same.

function(ask_git result)
    execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse ${ARGN}
        OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
        set(answer unknown)
    endif()
    set(${result} "${answer}" PARENT_SCOPE)
endfunction()

ask_git(branch --abbrev-ref HEAD)
ask_git(revision HEAD)
file(CONFIGURE OUTPUT "${OUTPUT}" ESCAPE_QUOTES CONTENT [[
#define BRISA_BRANCH "${branch}"
#define BRISA_REVISION "${revision}"
]])
