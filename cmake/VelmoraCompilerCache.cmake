# ccache, when it is installed (./test and ./run install it), with its cache outside the
# checkout (ccache's own default, ~/.cache/ccache) and paths inside the checkout hashed relative
# to it, so that another clone of the same sources (CI's fresh one) reuses what this one built.
# VELMORA_CCACHE=OFF turns it off.
option(VELMORA_CCACHE "Compile through ccache when it is installed" ON)
find_program(VELMORA_CCACHE_PROGRAM ccache)
if(VELMORA_CCACHE AND VELMORA_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      # The build folder's path is in the debug information only; it need not split the cache.
      CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${VELMORA_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
