# Per-file compile flags.
# Reading-order geometry compares equal centres exactly: no fused multiply-add may change a rounding.
file(GLOB_RECURSE blocksort_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/Scripts/Tools/BlockSort/*.cpp)
if(blocksort_srcs)
  set_source_files_properties(${blocksort_srcs} PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
endif()

# The running version and build number come from the project version, so the app-version check sees real versions.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/Scripts/Tools/AppVersion/BuildVersion.cpp PROPERTIES COMPILE_DEFINITIONS
  "QUILBO_APP_VERSION=\"${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}\";QUILBO_BUILD_NUMBER=${PROJECT_VERSION_TWEAK}")
