# Shared settings for the project's own targets.

# Judgements must match to the last bit: no fused multiply-add, no fast-math.
set(VELMORA_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(velmora_defaults target)
  _velmora_warnings(${target})
  velmora_build_speed(${target})
endfunction()

# The warning and floating-point options alone (the precompiled header targets use them too:
# a header set is only valid with the options of the code that uses it).
function(_velmora_warnings target)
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
#
# Each library gets an include root of its own, build/<preset>/include/<target>/, holding one
# link to its folder under its path in src/ (Velmora.Data/ -> src/Velmora.Data). Headers are
# included by that path ("Velmora.Data/Score/ScoreRepository.h"), and a library sees only its
# own root and those of the libraries it links, so a header of a layer it may not use is a
# compile error ("No such file or directory"), not a review comment.
function(velmora_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${ARG_DIR}/${ex}/")
  endforeach()
  set(root ${CMAKE_BINARY_DIR}/include/${ARG_NAME})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${ARG_DIR})
  if(ARG_EXCLUDE)
    # A folder that holds other libraries: link each of its entries but those.
    file(MAKE_DIRECTORY ${root}/${relative})
    file(GLOB entries RELATIVE ${ARG_DIR} CONFIGURE_DEPENDS ${ARG_DIR}/*)
    list(REMOVE_ITEM entries ${ARG_EXCLUDE})
    foreach(entry IN LISTS entries)
      if(NOT EXISTS ${root}/${relative}/${entry})
        file(CREATE_LINK ${ARG_DIR}/${entry} ${root}/${relative}/${entry} SYMBOLIC)
      endif()
    endforeach()
  else()
    get_filename_component(parent ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${relative})
      file(CREATE_LINK ${ARG_DIR} ${root}/${relative} SYMBOLIC)
    endif()
  endif()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${root})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    velmora_defaults(${ARG_NAME})
  else()
    # A folder whose code is all headers.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${root})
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
