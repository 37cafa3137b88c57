# The Debian package, made from the install layout by `cpack -G DEB` in the build:
# tezuca_<version>_<arch>.deb, installing under /usr. Its run-time dependencies are
# the libraries dpkg-shlibdeps finds the executable linked to, and a Japanese
# gothic font of the families the window prefers.

# The package's version is the project's: refuse to configure a build whose
# AppStream file or changelog has no entry for it yet.
file(READ "${PROJECT_SOURCE_DIR}/data/${TEZUCA_APP_ID}.metainfo.xml" _tezuca_metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${_tezuca_metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in data/${TEZUCA_APP_ID}.metainfo.xml is "
    "'${CMAKE_MATCH_1}', not the project's version ${PROJECT_VERSION}.")
endif()
file(STRINGS "${PROJECT_SOURCE_DIR}/data/debian/changelog" _tezuca_changelog LIMIT_COUNT 1)
if(NOT _tezuca_changelog MATCHES "^tezuca \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "The newest entry of data/debian/changelog is not version "
    "${PROJECT_VERSION}: ${_tezuca_changelog}")
endif()
unset(_tezuca_metainfo)
unset(_tezuca_changelog)

set(TEZUCA_MAINTAINER "TezuCa maintainers <maintainers@users.noreply.c-seed-a3a6b755.example>"
  CACHE STRING "The package's maintainer, as name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tezuca)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Japanese desk calendar")
set(CPACK_PACKAGE_DESCRIPTION "\
TezuCa (てずカレンダー) is a small, fast desk calendar in one fixed-size window.
Its month page shows six weeks by seven days, Sunday first, with Sundays in
red, Saturdays in blue, holidays in magenta and today in bold; its day page
shows one large day number with its weekday, the holiday's name and its
distance from today. Holidays come from an editable data file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TEZUCA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tezuca/tezuca")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-vlgothic | fonts-noto-cjk")
# Qt's own texts (context menus, dialog buttons) in Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
