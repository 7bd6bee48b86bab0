# Shared helpers for the build's folders and tests.

# Adds each named subfolder; a name without a CMakeLists.txt is an error, so a misspelt or
# removed folder is never skipped in silence.
function(orvante_add_subdirectories)
    foreach(dir ${ARGN})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}: no CMakeLists.txt")
        endif()
        add_subdirectory(${dir})
    endforeach()
endfunction()

# What every test's command starts with, whoever runs ctest: a home folder, runtime folder,
# registry stores and print service of the test's own (tests/isolated_run.sh says how), and
# a failure for a test that changes the store in its home folder.
set(ORVANTE_ISOLATED_RUN ${PROJECT_SOURCE_DIR}/tests/isolated_run.sh $<TARGET_FILE:orvante-reg>)

# orvante_add_test(NAME SOURCES files... LIBS targets... [DBUS])
# Builds a test program and registers it with CTest. DBUS runs it on a private
# session bus of its own, so tests never meet each other or the user's bus.
function(orvante_add_test name)
    cmake_parse_arguments(T "DBUS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    if(T_DBUS)
        add_test(NAME ${name}
                 COMMAND ${ORVANTE_ISOLATED_RUN} dbus-run-session -- $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${ORVANTE_ISOLATED_RUN} $<TARGET_FILE:${name}>)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# orvante_add_benchmark(NAME SOURCES files... LIBS targets...)
# Benchmarks are built with everything else but run only by ./bench.
function(orvante_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
