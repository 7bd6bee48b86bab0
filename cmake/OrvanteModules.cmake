# orvante_add_module(NAME ENTRY source LIBRARY target)
# A module of the program (NAME.so): the part only some runs need, loaded with
# platform/modules/ModuleEntry.h. It is built beside the programs and installed in the
# module folder; only its entry point is visible, and the static library it wraps keeps its
# copies to itself.
function(orvante_add_module name)
    cmake_parse_arguments(M "" "ENTRY;LIBRARY" "" ${ARGN})
    add_library(${name} MODULE ${M_ENTRY})
    target_link_libraries(${name} PRIVATE ${M_LIBRARY})
    set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
    install(TARGETS ${name} LIBRARY DESTINATION ${ORVANTE_MODULE_FOLDER})
endfunction()
