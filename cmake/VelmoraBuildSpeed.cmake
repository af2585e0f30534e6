# Build time: unity builds and precompiled headers for the project's own targets.
#
# Unity (VELMORA_UNITY, off by default until every library builds that way): each target
# compiles its sources in batches of VELMORA_UNITY_BATCH_SIZE files, so the heavy headers are
# parsed and their templates instantiated once a batch, not once a file. A name in an anonymous namespace (or a static function) must then be unique within its
# library; a clash is a compile error ("redefinition of ..."): give one of them a more specific
# name. VELMORA_UNITY_EXCLUDE lists targets still built file by file.
#
# Precompiled headers (VELMORA_PCH, GCC only): a handful of shared header sets, each compiled once
# by a small target of its own and reused by every target whose flags match (REUSE_FROM). A set
# holds only standard and third-party headers, and only those of libraries the target links
# itself (fmt; nlohmann/json if it links it; SDL if it links it; GoogleTest for test programs), so
# a precompiled header never lets a target use a library it does not link. GCC checks that the
# macros a header set depends on match (-Winvalid-pch, an error here), so a wrong match cannot
# slip through. ccache caches the header sets and the objects using them (see
# VelmoraCompilerCache.cmake for the sloppiness this needs).
option(VELMORA_UNITY "Compile each target's sources in batches (unity build)" OFF)
set(VELMORA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
set(VELMORA_UNITY_EXCLUDE "" CACHE STRING "Targets built file by file")

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(VELMORA_PCH "Precompile the heavy standard and third-party headers" ${pch_default})

# Standard headers most of the code includes, then the third-party ones by set.
set(VELMORA_PCH_STANDARD
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <exception> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream> <stdexcept> <string>
  <string_view> <system_error> <tuple> <unordered_map> <utility> <vector>)
set(VELMORA_PCH_fmt <fmt/format.h>)
set(VELMORA_PCH_json <nlohmann/json.hpp>)
set(VELMORA_PCH_sdl <SDL.h>)
set(VELMORA_PCH_gtest <gmock/gmock.h> <gtest/gtest.h>)
# SDL's pkg-config flags (through SDL2_ttf and SDL2_image) add -D_REENTRANT, which the C library's
# headers read: a set of its own, with no headers of its own.
set(VELMORA_PCH_sdlpc)
set(VELMORA_PCH_LIBS_fmt fmt::fmt)
set(VELMORA_PCH_LIBS_json nlohmann_json::nlohmann_json)
set(VELMORA_PCH_LIBS_sdl SDL2::SDL2)
set(VELMORA_PCH_LIBS_sdlpc PkgConfig::SDL2_ttf PkgConfig::SDL2_image)
set(VELMORA_PCH_LIBS_gtest GTest::gmock GTest::gtest)

# Called by velmora_defaults for every target of the project.
function(velmora_build_speed target)
  if(VELMORA_UNITY AND NOT target IN_LIST VELMORA_UNITY_EXCLUDE)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH_SIZE})
  endif()
  set_property(GLOBAL APPEND PROPERTY VELMORA_BUILD_TARGETS ${target})
endfunction()

# The libraries whose usage requirements reach <target> (its own links and, transitively, what
# they pass on; a static library's private links pass on nothing but the link itself).
function(_velmora_usage_closure target out)
  set(seen)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue)
  endif()
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The header set of <target>, as its name ("fmt-json-sdl"), empty for none.
function(_velmora_pch_set target out)
  _velmora_usage_closure(${target} closure)
  set(set)
  foreach(part fmt json sdl sdlpc gtest)
    foreach(library IN LISTS VELMORA_PCH_LIBS_${part})
      if(library IN_LIST closure)
        list(APPEND set ${part})
        break()
      endif()
    endforeach()
  endforeach()
  # fmt's headers are the common ground (every library linking the log has them); a target
  # without them is small and left alone.
  if(NOT "fmt" IN_LIST set)
    set(set)
  endif()
  if(VELMORA_PCH_TESTS_ONLY AND NOT "gtest" IN_LIST set)
    set(set)
  endif()
  list(JOIN set "-" name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Gives every registered target the header set it matches; call once, after every target.
function(velmora_assign_precompiled_headers)
  if(NOT VELMORA_PCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY VELMORA_BUILD_TARGETS)
  foreach(target IN LISTS targets)
    _velmora_pch_set(${target} name)
    if(NOT name)
      continue()
    endif()
    set(owner Velmora.Pch.${name})
    if(NOT TARGET ${owner})
      string(REPLACE "-" ";" parts ${name})
      set(headers ${VELMORA_PCH_STANDARD})
      set(libraries)
      foreach(part IN LISTS parts)
        list(APPEND headers ${VELMORA_PCH_${part}})
        list(APPEND libraries ${VELMORA_PCH_LIBS_${part}})
      endforeach()
      set(stub ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
      if(NOT EXISTS ${stub})
        file(WRITE ${stub} "// Compiles the precompiled header set ${name}; see cmake/VelmoraBuildSpeed.cmake.\n")
      endif()
      add_library(${owner} OBJECT ${stub})
      target_link_libraries(${owner} PRIVATE ${libraries})
      _velmora_warnings(${owner})
      target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()
