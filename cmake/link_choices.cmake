# How the program is linked.
#
# A dynamically linked C++ program spends most of a short run in the loader:
# mapping the shared libraries and resolving libstdc++'s symbols before main
# starts (an empty C++ program linked with the shared libstdc++ runs about
# 1.7 million instructions, more than a whole chart of ours). The release
# build therefore links libstdc++, libgcc, the Swiss Ephemeris (Debian's
# libswe.a) and libpng into the program, and by default the C library too:
# nothing is left for the loader to do. The program is then a static
# executable at a fixed address: a static PIE (ZENOTAR_STATIC_PIE) keeps
# address randomisation of the program's own image, but its start-up first
# applies some 4,700 relocations of the program's tables of pointers (47,000
# instructions) and so writes, and copies, every page that holds them:
# 14 more page faults, and a chart's whole run some 9 % longer. The stack,
# the heap and the mappings are placed at random either way. The one shared C++ library we use, the date/tz library of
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
       "With ZENOTAR_STATIC_LINK, link the C and C++ runtimes too: a self-contained static program"
       ON)
option(ZENOTAR_STATIC_PIE
       "With ZENOTAR_STATIC_LIBC, a static PIE (its image placed at random, a slower start-up)"
       OFF)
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
    # A static PIE needs position-independent objects throughout; without it
    # they stay so all the same, as the installed calculation library's
    # archive must link into the position-independent programs of others
    # (the static link resolves every address, whatever the objects).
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

# The relative relocations of a position-independent program (its tables
# of pointers: 4700 of them, 110 KB of .rela.dyn) are packed into a bitmap
# (.relr.dyn, under a kilobyte) when the linker can do it: the program is
# 110 KB smaller and its start-up applies them in 38 000 instructions
# instead of 63 000. A linker that does not know the option only warns that
# it ignores it, so the check makes that warning fatal.
set(ZENOTAR_LINK_RELOCATES OFF)
if(ZENOTAR_STATIC_LINK AND (ZENOTAR_STATIC_PIE OR NOT ZENOTAR_STATIC_LIBC))
  set(ZENOTAR_LINK_RELOCATES ON)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,--fatal-warnings,-z,pack-relative-relocs"
                    ZENOTAR_LINKER_PACKS_RELATIVE_RELOCS)
endif()

# zenotar_link_program(TARGET): the link choices above for the program.
function(zenotar_link_program target)
  if(NOT ZENOTAR_STATIC_LINK)
    return()
  endif()
  if(ZENOTAR_STATIC_LIBC AND ZENOTAR_STATIC_PIE)
    target_link_options(${target} PRIVATE -static-pie)
  elseif(ZENOTAR_STATIC_LIBC)
    target_link_options(${target} PRIVATE -static -no-pie)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(ZENOTAR_LINK_RELOCATES AND ZENOTAR_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
