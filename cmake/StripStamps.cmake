# Run by cpack once the files are staged: removes the sections that only stamp the
# compiler's version (.comment, .note) from the staged programs and modules, as Debian's own strip
# step does.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE staged LIST_DIRECTORIES FALSE "${CPACK_TEMPORARY_DIRECTORY}/*")
set(programs ${staged})
# The programs, and the modules they load.
list(FILTER programs INCLUDE REGEX "(/bin/[^/]+|\\.so)$")
if(NOT programs)
    message(FATAL_ERROR "no program staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program ${programs})
    execute_process(
        COMMAND ${CPACK_ORVANTE_STRIP} --remove-section=.comment --remove-section=.note
                --strip-unneeded ${program}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not strip ${program}")
    endif()
endforeach()
