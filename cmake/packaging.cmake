# Installing and packaging: the program, its data directory, the manual page,
# the examples and the README. `cmake --install` installs them under the
# prefix; `cpack -G DEB` builds the Debian package from the same rules.

# The data directory as installed: relative to the prefix when it lies under
# it, so that an install into another prefix keeps it beside the program.
file(RELATIVE_PATH ZENOTAR_DATA_DIR_FROM_PREFIX "${CMAKE_INSTALL_PREFIX}" "${ZENOTAR_DATA_DIR}")
if(ZENOTAR_DATA_DIR_FROM_PREFIX MATCHES "^\\.\\./" OR ZENOTAR_DATA_DIR_FROM_PREFIX STREQUAL "")
  set(ZENOTAR_DATA_DIR_INSTALL "${ZENOTAR_DATA_DIR}")
else()
  set(ZENOTAR_DATA_DIR_INSTALL "${ZENOTAR_DATA_DIR_FROM_PREFIX}")
endif()
# The program looks for it beside itself first (core/data_directory.cpp):
# the way from the bin directory to the data directory.
file(RELATIVE_PATH ZENOTAR_DATA_DIR_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${ZENOTAR_DATA_DIR}")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/core/data_directory.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS ZENOTAR_DATA_DIR_FROM_PROGRAM="${ZENOTAR_DATA_DIR_FROM_PROGRAM}")

# The way from the bin directory to the zone helper (app/time_zones_by_helper.cpp).
file(RELATIVE_PATH ZENOTAR_ZONES_HELPER_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/zenotar/zenotar-zones")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/time_zones_by_helper.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS
             ZENOTAR_ZONES_HELPER_FROM_PROGRAM="${ZENOTAR_ZONES_HELPER_FROM_PROGRAM}")

# The way from the bin directory to the window program (graphics/output/screen_window.cpp).
file(RELATIVE_PATH ZENOTAR_WINDOW_HELPER_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/zenotar/zenotar-window")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/graphics/output/screen_window.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS
             ZENOTAR_WINDOW_HELPER_FROM_PROGRAM="${ZENOTAR_WINDOW_HELPER_FROM_PROGRAM}")

# The way from the bin directory to the drawing helper (graphics/output/themed_file.cpp).
file(RELATIVE_PATH ZENOTAR_RENDER_HELPER_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/zenotar/zenotar-render")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/graphics/output/themed_file.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS
             ZENOTAR_RENDER_HELPER_FROM_PROGRAM="${ZENOTAR_RENDER_HELPER_FROM_PROGRAM}")

# The way from the bin directory to the server helper (server/serve_launch.cpp).
file(RELATIVE_PATH ZENOTAR_SERVE_HELPER_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/zenotar/zenotar-serve")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/server/serve_launch.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS
             ZENOTAR_SERVE_HELPER_FROM_PROGRAM="${ZENOTAR_SERVE_HELPER_FROM_PROGRAM}")

set(ZENOTAR_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/zenotar")

# The manual page, compressed as Debian installs manual pages.
set(ZENOTAR_MAN_PAGE "${PROJECT_BINARY_DIR}/zenotar.1.gz")
add_custom_command(OUTPUT "${ZENOTAR_MAN_PAGE}"
  COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" "${PROJECT_SOURCE_DIR}/doc/zenotar.1"
          "${ZENOTAR_MAN_PAGE}"
  DEPENDS "${PROJECT_SOURCE_DIR}/doc/zenotar.1"
  COMMENT "Compressing the manual page" VERBATIM)
add_custom_target(manual_page ALL DEPENDS "${ZENOTAR_MAN_PAGE}")

# The Debian changelog, compressed as Debian installs it.
set(ZENOTAR_CHANGELOG "${PROJECT_BINARY_DIR}/changelog.gz")
add_custom_command(OUTPUT "${ZENOTAR_CHANGELOG}"
  COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" "${PROJECT_SOURCE_DIR}/cmake/debian/changelog"
          "${ZENOTAR_CHANGELOG}"
  DEPENDS "${PROJECT_SOURCE_DIR}/cmake/debian/changelog"
  COMMENT "Compressing the changelog" VERBATIM)
add_custom_target(changelog ALL DEPENDS "${ZENOTAR_CHANGELOG}")

install(DIRECTORY data/ DESTINATION "${ZENOTAR_DATA_DIR_INSTALL}" COMPONENT program)
install(FILES "${ZENOTAR_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT program)
install(DIRECTORY examples/ DESTINATION "${ZENOTAR_DOC_DIR}/examples" COMPONENT program)
install(FILES README.md LICENSE DESTINATION "${ZENOTAR_DOC_DIR}" COMPONENT program)
# Each package's documentation directory holds the copyright and the
# changelog (machine-readable copyright format; Debian's changelog format).
foreach(component program development)
  if(component STREQUAL program)
    set(doc_dir "${ZENOTAR_DOC_DIR}")
  else()
    set(doc_dir "${ZENOTAR_DOC_DIR}-dev")
  endif()
  install(FILES cmake/debian/copyright "${ZENOTAR_CHANGELOG}" DESTINATION "${doc_dir}"
          COMPONENT ${component})
endforeach()

# What lintian reports of the program linked as the release build links it
# (cmake/link_choices.cmake), and why that is so.
set(ZENOTAR_LINTIAN_OVERRIDES "")
if(ZENOTAR_STATIC_LINK)
  string(APPEND ZENOTAR_LINTIAN_OVERRIDES
"# The program links libpng and zlib from their archives, so that a chart's
# start-up maps no shared library.
zenotar: embedded-library libpng [usr/bin/zenotar]
zenotar: embedded-library zlib [usr/bin/zenotar]
# The themed renderer's helper links the same archives through the back ends.
zenotar: embedded-library libpng [usr/libexec/zenotar/zenotar-render]
zenotar: embedded-library zlib [usr/libexec/zenotar/zenotar-render]
")
  if(ZENOTAR_STATIC_LIBC AND ZENOTAR_STATIC_PIE)
    string(APPEND ZENOTAR_LINTIAN_OVERRIDES
"# The program is a static PIE: position-independent, so a shared object to
# lintian, and linked with no shared library at all, the C library included.
zenotar: shared-library-lacks-prerequisites [usr/bin/zenotar]
")
  elseif(ZENOTAR_STATIC_LIBC)
    string(APPEND ZENOTAR_LINTIAN_OVERRIDES
"# The program links no shared library at all, the C library included: a
# chart's start-up has nothing to load or relocate.
zenotar: statically-linked-binary [usr/bin/zenotar]
")
  endif()
endif()
if(ZENOTAR_LINTIAN_OVERRIDES)
  file(WRITE "${PROJECT_BINARY_DIR}/zenotar.lintian-overrides" "${ZENOTAR_LINTIAN_OVERRIDES}")
  install(FILES "${PROJECT_BINARY_DIR}/zenotar.lintian-overrides"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" RENAME zenotar
          COMPONENT program)
endif()

# The Debian packages, installed under /usr: zenotar_<version>_<arch>.deb, the
# program (component "program"), and zenotar-dev_<version>_<arch>.deb, the
# calculation library with its headers, CMake package and pkg-config file
# (component "development"). dpkg-shlibdeps adds the shared libraries the
# programs link (the zone helper's date/tz and C++ runtime, the window
# program's SDL2; zenotar itself
# none with ZENOTAR_STATIC_LINK); the ephemeris files come from
# swe-basic-data, the zone database from tzdata. The library links the Swiss
# Ephemeris archive and the date/tz library, and its CMake package looks
# for date/tz: zenotar-dev needs their development packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenotar)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# Each package's description starts with its own summary line (with a
# summary of the whole, CPack would put that line before both).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zenotar developers <developers@zenotar.invalid>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME zenotar)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION science)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "command-driven horoscope program\n\
Zenotar casts a horoscope chart from a date, a time, a time zone and a place\n\
and prints it as text: the positions of the planets, asteroids, computed\n\
points, house cusps, uranian bodies and fixed stars, the aspects and midpoints\n\
among them, and searches over time. Everything is chosen by command switches.")
# tzdata: the zone database that zone names are read from; the fonts: the
# glyphs of the themed pictures (zenotar-render).
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "swe-basic-data, tzdata, fonts-noto-core | fonts-dejavu-core")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME zenotar-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "Zenotar's chart calculation library (static) and headers\n\
The calculation of the horoscope program Zenotar as a library for other\n\
programs: planet positions, house cusps, chart casting and aspects, with a\n\
CMake package (find_package(Zenocalc)) and a pkg-config file (zenocalc).")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libswe-dev, libhowardhinnant-date-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "swe-basic-data")
include(CPack)
