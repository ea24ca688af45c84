# How the program is linked.
#
# A dynamically linked C++ program spends most of a short run in the loader:
# mapping the shared libraries and resolving libstdc++'s symbols before main
# starts (an empty C++ program linked with the shared libstdc++ runs about
# 1.7 million instructions, more than a whole chart of ours). The release
# build therefore links libstdc++, libgcc, the Swiss Ephemeris (Debian's
# libswe.a) and libpng into the program, and by default the C library too (a
# static PIE, so address randomisation stays): nothing is left for the
# loader to do. The one shared C++ library we use, the date/tz library of
# the zone names, is linked only into the helper program zenotar-zones that
# the program runs for a zone name (app/time_zones_by_helper.cpp).
# A build that has to link a shared library into the program itself turns
# ZENOTAR_STATIC_LIBC off and keeps the C and C++ runtimes shared.
# The sanitizer and fuzz builds keep the shared libraries their runtimes need.
if(ZENOTAR_SANITIZE OR ZENOTAR_FUZZ)
  set(ZENOTAR_STATIC_LINK_DEFAULT OFF)
else()
  set(ZENOTAR_STATIC_LINK_DEFAULT ON)
endif()
option(ZENOTAR_STATIC_LINK
       "Link the Swiss Ephemeris and libpng archives into the program"
       ${ZENOTAR_STATIC_LINK_DEFAULT})
option(ZENOTAR_STATIC_LIBC
       "With ZENOTAR_STATIC_LINK, link the C and C++ runtimes too: a self-contained static PIE"
       ON)
if(ZENOTAR_SANITIZE OR ZENOTAR_FUZZ)
  set(ZENOTAR_STATIC_LINK OFF)
endif()

find_path(SWE_INCLUDE_DIR swephexp.h PATH_SUFFIXES libswe REQUIRED)
if(ZENOTAR_STATIC_LINK)
  # A cache entry of its own, so that a build directory can switch link modes.
  find_library(SWE_STATIC_LIBRARY NAMES libswe.a REQUIRED)
  # The archive's own dependencies (pkg-config --static --libs swe).
  set(SWE_LINK_LIBRARIES ${SWE_STATIC_LIBRARY} ${CMAKE_DL_LIBS} m)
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

# The relative relocations of the position-independent program (its tables
# of pointers: 4700 of them, 110 KB of .rela.dyn) are packed into a bitmap
# (.relr.dyn, under a kilobyte) when the linker can do it: the program is
# 110 KB smaller and its start-up applies them in 38 000 instructions
# instead of 63 000. A linker that does not know the option only warns that
# it ignores it, so the check makes that warning fatal.
if(ZENOTAR_STATIC_LINK)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,--fatal-warnings,-z,pack-relative-relocs"
                    ZENOTAR_LINKER_PACKS_RELATIVE_RELOCS)
endif()

# zenotar_link_program(TARGET): the link choices above for the program.
function(zenotar_link_program target)
  if(NOT ZENOTAR_STATIC_LINK)
    return()
  endif()
  if(ZENOTAR_STATIC_LIBC)
    target_link_options(${target} PRIVATE -static-pie)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(ZENOTAR_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
