# Install layout for `cmake --install <build> --prefix P` and for the package:
#
#   P/lib/tezuca/tezuca                       the program folder: executable
#   P/lib/tezuca/TezuCaData.ini               ... the holiday data beside it
#   P/lib/tezuca/TezuCaKoyomi.txt             ... and the printed calendar's table
#   P/bin/tezuca -> ../lib/tezuca/tezuca      relative symbolic link
#   P/share/applications/<id>.desktop
#   P/share/metainfo/<id>.metainfo.xml
#   P/share/icons/hicolor/<N>x<N>/apps/<id>.png, N = 16 22 24 32 48 64 128 256
#   P/share/icons/hicolor/scalable/apps/<id>.svg
#   P/share/man/man1/tezuca.1.gz
#   P/share/doc/tezuca/copyright, changelog.gz
#
# <id> is TEZUCA_APP_ID. The program reads and writes its settings file TezuCa.ini
# beside the real location of its executable where the user may write there (a
# prefix in the user's home, ~/.local), and in the user's config folder where the
# user may not (the package's /usr).

set(TEZUCA_INSTALL_PROGRAM_DIR "lib/tezuca" CACHE STRING
  "Program folder, relative to the install prefix")
set(TEZUCA_INSTALL_BIN_DIR "bin" CACHE STRING
  "Folder of the command link, relative to the install prefix")

install(TARGETS tezuca RUNTIME DESTINATION "${TEZUCA_INSTALL_PROGRAM_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/data/TezuCaData.ini" "${PROJECT_SOURCE_DIR}/data/TezuCaKoyomi.txt"
  DESTINATION "${TEZUCA_INSTALL_PROGRAM_DIR}")

# bin/tezuca: a relative link, so the installed tree can be moved as a whole.
file(RELATIVE_PATH _tezuca_link_target
  "/prefix/${TEZUCA_INSTALL_BIN_DIR}"
  "/prefix/${TEZUCA_INSTALL_PROGRAM_DIR}/tezuca")
install(CODE "
  set(_tezuca_bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TEZUCA_INSTALL_BIN_DIR}\")
  set(_tezuca_link \"\${_tezuca_bin_dir}/tezuca\")
  message(STATUS \"Installing: \${_tezuca_link} -> ${_tezuca_link_target}\")
  file(MAKE_DIRECTORY \"\${_tezuca_bin_dir}\")
  if(IS_SYMLINK \"\${_tezuca_link}\" OR EXISTS \"\${_tezuca_link}\")
    file(REMOVE \"\${_tezuca_link}\")
  endif()
  file(CREATE_LINK \"${_tezuca_link_target}\" \"\${_tezuca_link}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_tezuca_link}\")
")
unset(_tezuca_link_target)

# The desktop entry starts the program by its full path, so that it works whether or
# not the prefix's bin folder is on the session's PATH.
install(CODE "
  set(_tezuca_exec \"\${CMAKE_INSTALL_PREFIX}/${TEZUCA_INSTALL_BIN_DIR}/tezuca\")
  if(_tezuca_exec MATCHES \"[ \\t\\\"]\")
    string(REPLACE \"\\\"\" \"\\\\\\\"\" _tezuca_exec \"\${_tezuca_exec}\")
    set(_tezuca_exec \"\\\"\${_tezuca_exec}\\\"\")
  endif()
  file(READ \"${PROJECT_SOURCE_DIR}/data/${TEZUCA_APP_ID}.desktop\" _tezuca_entry)
  string(REPLACE \"Exec=tezuca\" \"Exec=\${_tezuca_exec}\" _tezuca_entry \"\${_tezuca_entry}\")
  set(_tezuca_entry_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${TEZUCA_APP_ID}.desktop\")
  message(STATUS \"Installing: \${_tezuca_entry_file}\")
  file(WRITE \"\${_tezuca_entry_file}\" \"\${_tezuca_entry}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_tezuca_entry_file}\")
")
install(FILES "${PROJECT_SOURCE_DIR}/data/${TEZUCA_APP_ID}.metainfo.xml"
  DESTINATION share/metainfo)

foreach(_tezuca_size IN LISTS TEZUCA_ICON_SIZES)
  tezuca_icon_png(${_tezuca_size} _tezuca_png)
  install(FILES "${_tezuca_png}"
    DESTINATION "share/icons/hicolor/${_tezuca_size}x${_tezuca_size}/apps")
endforeach()
unset(_tezuca_size)
unset(_tezuca_png)
install(FILES "${TEZUCA_ICON_SVG}" DESTINATION share/icons/hicolor/scalable/apps
  RENAME "${TEZUCA_APP_ID}.svg")

# Debian's policy: manual pages and changelogs compressed, without a time stamp.
set(_tezuca_gz_dir "${PROJECT_BINARY_DIR}/gz")
add_custom_command(OUTPUT "${_tezuca_gz_dir}/tezuca.1.gz" "${_tezuca_gz_dir}/changelog.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_tezuca_gz_dir}"
  COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" "${PROJECT_SOURCE_DIR}/docs/tezuca.1"
          "${_tezuca_gz_dir}/tezuca.1.gz"
  COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" "${PROJECT_SOURCE_DIR}/data/debian/changelog"
          "${_tezuca_gz_dir}/changelog.gz"
  DEPENDS "${PROJECT_SOURCE_DIR}/docs/tezuca.1" "${PROJECT_SOURCE_DIR}/data/debian/changelog"
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(tezuca_gz ALL DEPENDS "${_tezuca_gz_dir}/tezuca.1.gz" "${_tezuca_gz_dir}/changelog.gz")
install(FILES "${_tezuca_gz_dir}/tezuca.1.gz" DESTINATION share/man/man1)
install(FILES "${PROJECT_SOURCE_DIR}/data/debian/copyright" "${_tezuca_gz_dir}/changelog.gz"
  DESTINATION share/doc/tezuca)
unset(_tezuca_gz_dir)
