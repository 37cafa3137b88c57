# The program's icons, all drawn from data/icons/tezuca.svg: rsvg-convert renders a
# PNG of each hicolor size into the build's icons/ folder at build time.
#
#   TEZUCA_ICON_SIZES       every size that is installed
#   TEZUCA_WINDOW_ICON_SIZES the sizes the window carries itself; larger ones come
#                           from the icon theme, through the desktop entry
#   TEZUCA_ICON_SVG         the source, installed as the scalable icon
#   tezuca_icon_png(SIZE VAR) sets VAR to the PNG of that size
#   tezuca_render_icons()     the rules that make the PNGs

find_program(TEZUCA_RSVG_CONVERT rsvg-convert REQUIRED)

set(TEZUCA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TEZUCA_WINDOW_ICON_SIZES 16 22 24 32 48 64)
set(TEZUCA_ICON_SVG "${PROJECT_SOURCE_DIR}/data/icons/tezuca.svg")
set(TEZUCA_ICON_DIR "${PROJECT_BINARY_DIR}/icons")

function(tezuca_icon_png size var)
  set(${var} "${TEZUCA_ICON_DIR}/${size}x${size}/apps/${TEZUCA_APP_ID}.png" PARENT_SCOPE)
endfunction()

# Adds the rules that render every size, and the target tezuca_icons that runs
# them. Called in the directory whose targets use the PNGs, as a generated file
# can be a source only where its rule is.
function(tezuca_render_icons)
  set(pngs)
  foreach(size IN LISTS TEZUCA_ICON_SIZES)
    tezuca_icon_png(${size} png)
    get_filename_component(dir "${png}" DIRECTORY)
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND "${TEZUCA_RSVG_CONVERT}" --width=${size} --height=${size} --format=png
              --output "${png}" "${TEZUCA_ICON_SVG}"
      DEPENDS "${TEZUCA_ICON_SVG}"
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  add_custom_target(tezuca_icons ALL DEPENDS ${pngs})
endfunction()
