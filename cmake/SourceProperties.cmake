# Per-file compile flags.
# Reading-order geometry compares equal centres exactly: no fused multiply-add may change a rounding.
file(GLOB_RECURSE blocksort_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/Scripts/Tools/BlockSort/*.cpp)
if(blocksort_srcs)
  set_source_files_properties(${blocksort_srcs} PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
endif()
