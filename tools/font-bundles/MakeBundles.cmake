# Writes every bundle of Bundles.cmake into OUT (cmake -DOUT=folder -P MakeBundles.cmake). A bundle is four files:
#   <base>                the font file's bytes, as the package ships them;
#   <base>.meta           {"assets": [{"name": asset name, "face": face index}]};
#   <base>.manifest.meta  {"format": 1, "bundle": base, "package": Debian package, "file": the font's file name};
#   <base>.manifest       {"format": 1, "bundle": base, "files": {name: {"size": bytes, "sha256": hex}}} for the
#                         three others: the app checks each downloaded file against it.
# Files are rewritten only when their content changes.
include(${CMAKE_CURRENT_LIST_DIR}/Bundles.cmake)
if(NOT OUT)
  message(FATAL_ERROR "MakeBundles.cmake: pass -DOUT=<folder>")
endif()
file(MAKE_DIRECTORY ${OUT})

function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

function(file_entry name path result)
  file(SIZE ${path} size)
  file(SHA256 ${path} hash)
  set(${result} "\"${name}\": {\"size\": ${size}, \"sha256\": \"${hash}\"}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS QUILBO_FONT_BUNDLES)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 base)
  list(GET fields 1 asset)
  list(GET fields 2 font)
  list(GET fields 3 face)
  list(GET fields 4 package)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "The font bundle ${base} needs ${font}: install the package ${package} (tools/packages.txt)")
  endif()
  file(COPY_FILE ${font} ${OUT}/${base} ONLY_IF_DIFFERENT)
  get_filename_component(font_name ${font} NAME)
  write_if_changed(${OUT}/${base}.meta "{\"assets\": [{\"name\": \"${asset}\", \"face\": ${face}}]}\n")
  write_if_changed(${OUT}/${base}.manifest.meta
    "{\"format\": 1, \"bundle\": \"${base}\", \"package\": \"${package}\", \"file\": \"${font_name}\"}\n")
  file_entry(${base}.manifest.meta ${OUT}/${base}.manifest.meta source_entry)
  file_entry(${base}.meta ${OUT}/${base}.meta meta_entry)
  file_entry(${base} ${OUT}/${base} font_entry)
  write_if_changed(${OUT}/${base}.manifest
    "{\"format\": 1, \"bundle\": \"${base}\", \"files\": {${source_entry}, ${meta_entry}, ${font_entry}}}\n")
endforeach()
