# The layers, enforced by the build: each library publishes only its own folder's headers,
# and sees another folder's headers only by linking a library of that folder. An include that
# climbs a layer therefore names a header the compiler cannot find.
#
# A folder's headers are published through a folder of links in the build tree
# (layers/<folder>/<folder>/...), so that includes keep their project-rooted spelling
# ("model/DriverDevMode.h") while the rest of the source tree stays out of sight.

# orvante_publish_headers(TARGET [FOLDER folder] [EXCLUDE subfolder...])
# TARGET's users (and TARGET itself) see FOLDER's headers, FOLDER being the current source
# folder by default. EXCLUDE leaves out subfolders that belong to a higher layer.
function(orvante_publish_headers target)
    cmake_parse_arguments(P "" "FOLDER" "EXCLUDE" ${ARGN})
    if(NOT P_FOLDER)
        file(RELATIVE_PATH P_FOLDER ${ORVANTE_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    string(REPLACE "/" "_" id ${P_FOLDER})
    set(root ${CMAKE_BINARY_DIR}/layers/${id})
    set(source ${ORVANTE_SOURCE_ROOT}/${P_FOLDER})
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "orvante_publish_headers: no folder ${source}")
    endif()
    if(P_EXCLUDE)
        # Link each entry but the excluded ones; a new file in the folder re-runs this.
        file(GLOB entries RELATIVE ${source} CONFIGURE_DEPENDS ${source}/*)
        file(MAKE_DIRECTORY ${root}/${P_FOLDER})
        foreach(entry ${entries})
            if(NOT entry IN_LIST P_EXCLUDE AND NOT EXISTS ${root}/${P_FOLDER}/${entry})
                file(CREATE_LINK ${source}/${entry} ${root}/${P_FOLDER}/${entry} SYMBOLIC)
            endif()
        endforeach()
    elseif(NOT EXISTS ${root}/${P_FOLDER})
        get_filename_component(parent ${root}/${P_FOLDER} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${source} ${root}/${P_FOLDER} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${root}>)
    else()
        target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
    endif()
endfunction()

# orvante_library(orvante_NAME SOURCES sources... [EXCLUDE subfolder...])
# A static library of the current folder, known to its users as orvante::NAME, that publishes
# the folder's headers.
function(orvante_library name)
    cmake_parse_arguments(L "" "" "SOURCES;EXCLUDE" ${ARGN})
    if(NOT name MATCHES "^orvante_(.+)$")
        message(FATAL_ERROR "orvante_library: ${name} does not start with orvante_")
    endif()
    add_library(${name} STATIC ${L_SOURCES})
    add_library(orvante::${CMAKE_MATCH_1} ALIAS ${name})
    orvante_publish_headers(${name} EXCLUDE ${L_EXCLUDE})
endfunction()
