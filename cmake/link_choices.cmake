# How the program is linked.
#
# A dynamically linked C++ program spends much of a short run in the loader,
# mapping the shared libraries and resolving their symbols before main
# starts; a chart is cast in about a millisecond. The release build therefore
# links the archives of the Swiss Ephemeris (Debian's libswe.a) and of libpng
# into the program. The C and C++ runtimes stay shared: the zone names'
# date/tz library comes from Debian only as a shared C++ library, which loads
# the shared libstdc++ itself, so a static PIE cannot link it, and a second,
# static copy of libstdc++ beside the shared one would save nothing and mix
# two C++ runtimes in one process.
# The sanitizer and fuzz builds keep the shared libraries their runtimes need.
if(ZENOTAR_SANITIZE OR ZENOTAR_FUZZ)
  set(ZENOTAR_STATIC_LINK_DEFAULT OFF)
else()
  set(ZENOTAR_STATIC_LINK_DEFAULT ON)
endif()
option(ZENOTAR_STATIC_LINK
       "Link the Swiss Ephemeris and libpng archives into the program"
       ${ZENOTAR_STATIC_LINK_DEFAULT})
if(ZENOTAR_SANITIZE OR ZENOTAR_FUZZ)
  set(ZENOTAR_STATIC_LINK OFF)
endif()

find_path(SWE_INCLUDE_DIR swephexp.h PATH_SUFFIXES libswe REQUIRED)
if(ZENOTAR_STATIC_LINK)
  # A cache entry of its own, so that a build directory can switch link modes.
  find_library(SWE_STATIC_LIBRARY NAMES libswe.a REQUIRED)
  # The archive's own dependencies (pkg-config --static --libs swe).
  set(SWE_LINK_LIBRARIES ${SWE_STATIC_LIBRARY} ${CMAKE_DL_LIBS} m)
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
