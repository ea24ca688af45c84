# How the program is linked.
#
# A dynamically linked C++ program spends most of a short run in the loader:
# mapping the shared libraries and resolving libstdc++'s symbols, before main
# starts. A chart is cast in about a millisecond, so the loader would be most
# of every run of a script that casts thousands of them. The release build
# therefore links libstdc++, libgcc and the Swiss Ephemeris (Debian's libswe.a)
# into the program, and by default the C library too (a static PIE, so
# address randomisation stays): nothing is left for the loader to do.
# A build that has to link a shared library of its own (a screen library, for
# instance) turns ZENOTAR_STATIC_LIBC off and keeps the rest.
# The sanitizer and fuzz builds keep the shared libraries their runtimes need.
if(ZENOTAR_SANITIZE OR ZENOTAR_FUZZ)
  set(ZENOTAR_STATIC_LINK_DEFAULT OFF)
else()
  set(ZENOTAR_STATIC_LINK_DEFAULT ON)
endif()
option(ZENOTAR_STATIC_LINK
       "Link libstdc++, libgcc and the Swiss Ephemeris (libswe.a) into the program"
       ${ZENOTAR_STATIC_LINK_DEFAULT})
option(ZENOTAR_STATIC_LIBC
       "With ZENOTAR_STATIC_LINK, link the C library too: a self-contained static PIE"
       ON)
if(ZENOTAR_SANITIZE OR ZENOTAR_FUZZ)
  set(ZENOTAR_STATIC_LINK OFF)
endif()

find_path(SWE_INCLUDE_DIR swephexp.h PATH_SUFFIXES libswe REQUIRED)
if(ZENOTAR_STATIC_LINK)
  find_library(SWE_LIBRARY NAMES libswe.a REQUIRED)
  # The archive's own dependencies (pkg-config --static --libs swe).
  set(SWE_LINK_LIBRARIES ${SWE_LIBRARY} ${CMAKE_DL_LIBS} m)
  if(ZENOTAR_STATIC_LIBC)
    # A static PIE needs position-independent objects throughout.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()
else()
  find_library(SWE_LIBRARY swe REQUIRED)
  set(SWE_LINK_LIBRARIES ${SWE_LIBRARY} m)
endif()

# PNG files are written through libpng; linked statically, its archive needs
# zlib's.
if(ZENOTAR_STATIC_LINK)
  find_path(PNG_INCLUDE_DIR png.h REQUIRED)
  find_library(PNG_STATIC_LIBRARY NAMES libpng16.a libpng.a REQUIRED)
  find_library(ZLIB_STATIC_LIBRARY NAMES libz.a REQUIRED)
  add_library(zenotar_png INTERFACE)
  target_include_directories(zenotar_png INTERFACE ${PNG_INCLUDE_DIR})
  target_link_libraries(zenotar_png INTERFACE ${PNG_STATIC_LIBRARY} ${ZLIB_STATIC_LIBRARY} m)
  set(PNG_LINK_LIBRARIES zenotar_png)
else()
  find_package(PNG REQUIRED)
  set(PNG_LINK_LIBRARIES PNG::PNG)
endif()

# zenotar_link_program(TARGET): the link choices above for one executable.
function(zenotar_link_program target)
  if(NOT ZENOTAR_STATIC_LINK)
    return()
  endif()
  if(ZENOTAR_STATIC_LIBC)
    target_link_options(${target} PRIVATE -static-pie)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
