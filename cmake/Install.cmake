# Installs the viewer with what a Linux desktop expects beside it (menu entry, file types, icon,
# AppStream entry, manual page) and packages the same files as a .deb with CPack.

include(GNUInstallDirs)

set(CHUNKSCOPE_APP_ID org.chunkscope.Chunkscope)
set(chunkscope_data ${PROJECT_SOURCE_DIR}/data)
set(chunkscope_generated ${PROJECT_BINARY_DIR}/data)
set(chunkscope_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

# Debian wants manual pages and changelogs compressed, without a timestamp inside.
function(chunkscope_gzipped source copy)
  configure_file(${source} ${chunkscope_generated}/${copy} @ONLY)
  add_custom_command(OUTPUT ${chunkscope_generated}/${copy}.gz
                     COMMAND ${GZIP} -9 -n -k -f ${chunkscope_generated}/${copy}
                     DEPENDS ${chunkscope_generated}/${copy}
                     VERBATIM)
endfunction()

chunkscope_gzipped(${chunkscope_data}/chunkscope.1.in chunkscope.1)
chunkscope_gzipped(${chunkscope_data}/debian/changelog changelog)

# The PNG icons are rendered from the one drawing.
set(chunkscope_icon ${chunkscope_data}/icons/${CHUNKSCOPE_APP_ID}.svg)
set(chunkscope_pngs)
foreach(size IN ITEMS 16 32 48 64 128 256)
  set(folder ${chunkscope_generated}/icons/${size}x${size})
  add_custom_command(OUTPUT ${folder}/${CHUNKSCOPE_APP_ID}.png
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
                             --output=${folder}/${CHUNKSCOPE_APP_ID}.png ${chunkscope_icon}
                     DEPENDS ${chunkscope_icon}
                     COMMENT "Rendering the ${size}x${size} icon"
                     VERBATIM)
  list(APPEND chunkscope_pngs ${folder}/${CHUNKSCOPE_APP_ID}.png)
  install(FILES ${folder}/${CHUNKSCOPE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

add_custom_target(chunkscope_desktop_data ALL
                  DEPENDS ${chunkscope_pngs} ${chunkscope_generated}/chunkscope.1.gz
                          ${chunkscope_generated}/changelog.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS chunkscope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${chunkscope_data}/${CHUNKSCOPE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${chunkscope_data}/${CHUNKSCOPE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${chunkscope_data}/${CHUNKSCOPE_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${CHUNKSCOPE_APP_ID}.xml)
# File managers ask the program for a picture of each IFF file and FAR archive they show.
install(FILES ${chunkscope_data}/${CHUNKSCOPE_APP_ID}.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${chunkscope_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${chunkscope_generated}/chunkscope.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${chunkscope_data}/debian/copyright ${chunkscope_generated}/changelog.gz
        DESTINATION ${chunkscope_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "Chunkscope developers <dev@chunkscope.example.org>")
set(CPACK_PACKAGE_VENDOR "Chunkscope developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read-only viewer for IFF 2.5 resource files")
# Lines of the long description stay within 80 columns; CPack indents them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Chunkscope opens the IFF 2.5 resource files of the game The Sims and shows"
       "the file header, the resource map and every chunk with its header fields."
       ""
       "It previews the chunks it understands: SPR2 and SPR# sprites with their"
       "colour, alpha and depth channels, draw groups composed from their sprites,"
       "palettes, string tables, neighbour lists and embedded Windows bitmaps. A"
       "chunk's bytes can be saved to a file and a shown picture as a BMP file."
       ""
       "Chunkscope never changes the files it reads.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
