# The Python package zenotar: the extension module _zenotar (pybind11) and the
# package's Python files, laid out in <build>/python/zenotar so that the tests
# import it from the build tree, and installed into the chosen Python's
# site-packages below the install prefix.
if(NOT pybind11_FOUND)
  set(PYBIND11_FINDPYTHON ON)
  find_package(Python 3 COMPONENTS Interpreter Development.Module REQUIRED)
  find_package(pybind11 CONFIG REQUIRED)
endif()

# The engine: the program's layers in a shared library of their own, which
# the module loads once per engine (src/python/module.cpp says why). A shared
# object takes the shared Swiss Ephemeris and libpng (their archives hold
# code that is not position-independent); named first, they define the
# symbols before the archives the layers name are searched, so that nothing
# is taken from those (--no-as-needed: a library the linker has not seen used
# yet when it meets it must still count). The engine's own symbols bind
# within it (-Bsymbolic, the archives' symbols hidden), so that each copy
# keeps to its own records.
find_library(SWE_SHARED_LIBRARY NAMES libswe.so swe REQUIRED)
find_package(PNG REQUIRED)
add_library(zenotar_engine SHARED src/python/engine.cpp)
set_target_properties(zenotar_engine PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/python/zenotar)
target_link_options(zenotar_engine PRIVATE LINKER:--no-as-needed LINKER:-Bsymbolic
                    LINKER:--exclude-libs,ALL)
target_link_libraries(zenotar_engine PRIVATE ${SWE_SHARED_LIBRARY} PNG::PNG zenocore zenotar_cairo)

pybind11_add_module(zenotar_python MODULE src/python/module.cpp)
set_target_properties(zenotar_python PROPERTIES
  OUTPUT_NAME _zenotar
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/python/zenotar)
target_include_directories(zenotar_python PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(zenotar_python PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(zenotar_python zenotar_engine)

file(GLOB ZENOTAR_PYTHON_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/python/zenotar/*)
add_custom_target(zenotar_python_files ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/python/zenotar
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZENOTAR_PYTHON_FILES}
          ${PROJECT_BINARY_DIR}/python/zenotar/
  DEPENDS ${ZENOTAR_PYTHON_FILES}
  COMMENT "The Python package's files beside the module")
add_dependencies(zenotar_python zenotar_python_files)
# The program's data files (the gazetteer, the stars) in the package.
file(GLOB ZENOTAR_PYTHON_DATA CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.dat)
add_custom_target(zenotar_python_data ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/python/zenotar/data
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZENOTAR_PYTHON_DATA}
          ${PROJECT_BINARY_DIR}/python/zenotar/data/
  DEPENDS ${ZENOTAR_PYTHON_DATA})
add_dependencies(zenotar_python zenotar_python_data)

# site-packages relative to the prefix, as the Python's own scheme names it
# (lib/python3.X/site-packages).
execute_process(
  COMMAND ${Python_EXECUTABLE} -c
    "import sysconfig; print(sysconfig.get_path('platlib', 'posix_prefix', vars={'platbase': '/P', 'base': '/P'})[3:])"
  OUTPUT_VARIABLE ZENOTAR_PYTHON_SITE OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ZENOTAR_PYTHON_INSTALL_DIR "${ZENOTAR_PYTHON_SITE}" CACHE STRING
    "Directory below the install prefix that the Python package goes into")
install(TARGETS zenotar_python zenotar_engine LIBRARY DESTINATION ${ZENOTAR_PYTHON_INSTALL_DIR}/zenotar
        COMPONENT python)
install(FILES ${ZENOTAR_PYTHON_FILES} DESTINATION ${ZENOTAR_PYTHON_INSTALL_DIR}/zenotar
        COMPONENT python)
install(FILES ${ZENOTAR_PYTHON_DATA} DESTINATION ${ZENOTAR_PYTHON_INSTALL_DIR}/zenotar/data
        COMPONENT python)

# The pytest suite (tests/python) under a Python that has pytest and
# hypothesis: the module's own Python, or else Debian's /usr/bin/python3 when
# it is the same version (the module's ABI). A sanitizer build of the module
# loads into a plain Python only with the sanitizers' runtimes preloaded.
if(ZENOTAR_TESTS)
  set(ZENOTAR_PYTEST_PYTHON "" CACHE FILEPATH "Python 3 with pytest that runs the module's tests")
  if(NOT ZENOTAR_PYTEST_PYTHON)
    foreach(candidate ${Python_EXECUTABLE} /usr/bin/python3)
      execute_process(COMMAND ${candidate} -c
        "import sys, pytest, hypothesis; print('%d.%d' % sys.version_info[:2])"
        OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status
        ERROR_QUIET)
      if(status EQUAL 0 AND version VERSION_EQUAL "${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}")
        set(ZENOTAR_PYTEST_PYTHON ${candidate})
        break()
      endif()
    endforeach()
  endif()
  if(ZENOTAR_PYTEST_PYTHON)
    set(environment
      "PYTHONPATH=${PROJECT_BINARY_DIR}/python"
      "ZENOTAR_BINARY=$<TARGET_FILE:zenotar>"
      "ZENOTAR_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      "ZENOTAR_BUILD_DIR=${PROJECT_BINARY_DIR}"
      "ZENOTAR_CMAKE_COMMAND=${CMAKE_COMMAND}"
      "ZENOTAR_TEST=1"
      "PYTHONDONTWRITEBYTECODE=1")
    if(ZENOTAR_SANITIZE)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                      OUTPUT_VARIABLE asan OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                      OUTPUT_VARIABLE ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
      # The interpreter's own allocations are never freed at its end.
      list(APPEND environment "LD_PRELOAD=${asan}:${ubsan}" "ASAN_OPTIONS=detect_leaks=0")
    endif()
    add_test(NAME python_module
             COMMAND ${ZENOTAR_PYTEST_PYTHON} -m pytest -q -p no:cacheprovider
                     ${PROJECT_SOURCE_DIR}/tests/python)
    set_tests_properties(python_module PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
  else()
    message(STATUS "No Python ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR} with pytest and "
                   "hypothesis: the Python module's tests are left out")
  endif()
endif()
