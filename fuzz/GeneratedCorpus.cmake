# Reproducers too big for the repository, written at configure time into <dir>/<target>/ and replayed with the
# committed corpus. Each is rebuilt from a few lines here; fuzz/pending.txt names them like committed inputs.
function(quilbo_write_fuzz_input dir target name content)
  set(path ${dir}/${target}/${name})
  # Rewritten only when it changed, so a configure does not touch the replay's inputs for nothing.
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

function(quilbo_generate_fuzz_corpus dir)
  # A settings answer whose one setting is nested 100,000 deep.
  string(REPEAT "[" 100000 open)
  string(REPEAT "]" 100000 close)
  quilbo_write_fuzz_input(${dir} settings_merge deep_config_100000.json "{\"config\":{\"fontSize\":${open}${close}}}")

  # A services PUT whose config text holds a member nested 50,000 deep.
  string(REPEAT "[" 50000 open)
  string(REPEAT "]" 50000 close)
  quilbo_write_fuzz_input(${dir} services_settings deep_config_50000.json
    "{\"deviceId\":\"device-1\",\"mobile-app\":\"Quilbo\",\"config\":\"{\\\"fontSize\\\":${open}${close}}\"}")

  # An extraction answer with 40,000 language codes, each counted once.
  set(codes "")
  foreach(i RANGE 1 39999)
    string(APPEND codes "\"l${i}\":1,")
  endforeach()
  quilbo_write_fuzz_input(${dir} extraction_answer languages_40000.json
    "{\"humanized_output_content\":\"texte\",\"global_confidence\":0.9,\"output_languages\":{${codes}\"l0\":1}}")

  # A .po file whose one key goes on for 50,000 continuation lines.
  string(REPEAT "\"a continued line of the key\"\n" 50000 lines)
  quilbo_write_fuzz_input(${dir} po_reader continuations_50000.po "msgid \"\"\n${lines}msgstr \"traduction\"\n")
endfunction()
