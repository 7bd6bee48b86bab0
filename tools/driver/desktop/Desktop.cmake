# The desktop's way in to a print queue's settings: the menu entry, the program's icon at
# the usual sizes of the icon theme, and the metadata software centres read. Installed by
# cmake --install, and so carried by the package.
find_package(Qt6 6.4 REQUIRED COMPONENTS Svg)

set(ORVANTE_APP_ID org.orvante.PrinterSettings)
set(desktop_source ${CMAKE_CURRENT_LIST_DIR})
set(desktop_build ${CMAKE_CURRENT_BINARY_DIR}/desktop)

# The PNGs are drawn from the SVG at build time, so the picture has one source.
add_executable(orvante-icon-raster ${desktop_source}/IconRaster.cpp)
target_link_libraries(orvante-icon-raster PRIVATE Qt6::Gui Qt6::Svg)
set(icon_svg ${desktop_source}/${ORVANTE_APP_ID}.svg)
set(icon_pngs)
foreach(size 16 22 24 32 48 64 128 256)
    set(png ${desktop_build}/icons/${size}x${size}/${ORVANTE_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_build}/icons/${size}x${size}
        # A build-time drawing: the sanitizers' leak report at its exit is no one's concern.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:orvante-icon-raster> ${icon_svg} ${size} ${png}
        DEPENDS orvante-icon-raster ${icon_svg} VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(orvante_desktop_icons ALL DEPENDS ${icon_pngs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${desktop_source}/${ORVANTE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop_source}/${ORVANTE_APP_ID}.metainfo.xml.in
               ${desktop_build}/${ORVANTE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_build}/${ORVANTE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
