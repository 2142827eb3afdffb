# Shared settings for every target of the project, and the helpers that define
# libraries and test executables from the files of one folder.

add_compile_options(-Wall -Wextra)
# GCC 12 reports -Wrestrict for "literal" + std::string once the library's
# copy is inlined in optimised builds, a known false positive of GCC 12 that
# would bury real warnings in every Release build. Debug builds keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

# Programs export their symbols: a library they load at run time (an ActiveX
# control, WININET.DLL) makes its Windows calls through the program's own,
# as a Windows library imports them from the system.
set(CMAKE_ENABLE_EXPORTS ON)
if(QUILLERY_WERROR)
  add_compile_options(-Werror)
endif()
if(QUILLERY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Line tables are enough for the sanitizers' reports and keep each of the
  # several hundred test programs a fraction of its full-debug size.
  add_compile_options(-g1)
endif()

set(QUILLERY_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake")

# quillery_embed(TARGET target FILE file SYMBOL name)
# Embeds the bytes of `file` in `target` at build time: a source made from
# the file defines
#     extern const char name[];             the bytes and a final NUL
#     extern const std::size_t nameSize;    how many bytes, without the NUL
# and is made again whenever the file changes. The code that uses the bytes
# declares the two itself (a text file reads as a C string).
function(quillery_embed)
  cmake_parse_arguments(ARG "" "TARGET;FILE;SYMBOL" "" ${ARGN})
  get_filename_component(input "${ARG_FILE}" ABSOLUTE)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${ARG_SYMBOL}.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${ARG_SYMBOL} -P ${QUILLERY_EMBED_SCRIPT}
    DEPENDS "${input}" "${QUILLERY_EMBED_SCRIPT}"
    COMMENT "Embedding ${ARG_FILE} as ${ARG_SYMBOL}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE "${output}")
endfunction()

# quillery_library(NAME DEPENDS lib...)
# A static library of every .cpp in the calling folder; headers are found
# from the layer root (platform/, helptool/, setup/) as "vcl/system/format.h".
# QUILLERY_LAYER_ROOT is set by the layer's top CMakeLists (platform/, ...).
# Every form declaration <Unit>.dfm in the folder is embedded as
# k<Unit>Form (quillery_embed).
function(quillery_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB forms CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.dfm")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    target_include_directories(${name} PUBLIC ${QUILLERY_LAYER_ROOT})
    foreach(form ${forms})
      get_filename_component(unit "${form}" NAME_WE)
      quillery_embed(TARGET ${name} FILE "${form}" SYMBOL "k${unit}Form")
    endforeach()
  else()
    # A folder whose units are all header-only (or not written yet).
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    target_include_directories(${name} INTERFACE ${QUILLERY_LAYER_ROOT})
  endif()
endfunction()

# quillery_tests(DEPENDS lib...)
# One GoogleTest executable per test_*.cpp in the calling folder, so that a
# broken test file stops only its own executable.
function(quillery_tests)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp")
  file(GLOB helpers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/support_*.cpp")
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" prefix "${rel}")
    set(target "${prefix}_${stem}")
    add_executable(${target} ${test} ${helpers} "${PROJECT_SOURCE_DIR}/tests/test_support/lsan_suppressions.cpp")
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target} PRIVATE
      QUILLERY_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
      QUILLERY_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
