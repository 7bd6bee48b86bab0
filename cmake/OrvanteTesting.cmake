# Shared helpers for the build's folders and tests.

# Adds each named subfolder that has a CMakeLists.txt.
macro(orvante_add_existing_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endmacro()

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
