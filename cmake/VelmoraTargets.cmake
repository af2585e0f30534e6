# Shared settings for the project's own targets.

# Judgements must match to the last bit: no fused multiply-add, no fast-math.
set(VELMORA_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(velmora_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wimplicit-fallthrough -Wshadow=local -Werror
    ${VELMORA_FP_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang rejects GCC's -Wshadow=local spelling; use its own.
    target_compile_options(${target} PRIVATE -Wno-unknown-warning-option -Wshadow-uncaptured-local)
  endif()
endfunction()

# One library per folder under src/. Sources are globbed so that adding a file needs no
# CMake edit; CONFIGURE_DEPENDS re-runs the glob on each build.
#   velmora_library(NAME <target> DIR <folder> [EXCLUDE <subfolder>...] DEPS <public deps>...)
function(velmora_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${ARG_DIR}/${ex}/")
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    velmora_defaults(${ARG_NAME})
  else()
    # A folder whose code is all headers (or not written yet).
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# A program built from every .cpp of a folder.
function(velmora_program name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN})
  velmora_defaults(${name})
endfunction()
