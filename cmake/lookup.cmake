# Embeds the character look-up tables of data/lookup/ in the reference library
# as a generated C++ source. Run with -P (INPUT_DIR, OUTPUT set), this same
# file writes that source.

if(CMAKE_SCRIPT_MODE_FILE)
  set(body "")
  foreach(pair "kFiveElementTable;five_element.txt" "kKangxiKeyedList;kangxi_keyed.txt"
               "kKangxiPairList;kangxi_pairs.txt" "kKangxiCountList;kangxi_counts.txt"
               "kKangxiGroupTable;kangxi_groups.txt")
    list(GET pair 0 name)
    list(GET pair 1 file)
    file(READ "${INPUT_DIR}/${file}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(REGEX REPLACE "(('\\\\x..',){24})" "\\1\n    " bytes "${bytes}")
    string(APPEND body "const char ${name}Bytes[] = {\n    ${bytes}};\n"
           "const std::string_view ${name}(${name}Bytes, ${size});\n\n")
  endforeach()

  file(STRINGS "${INPUT_DIR}/simplified_strokes.txt" lines ENCODING UTF-8)
  set(values "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[0-9A-F][0-9A-F][0-9A-F][0-9A-F]\t[^\t]*\t([0-9]+)$")
      message(FATAL_ERROR "simplified_strokes.txt: bad line '${line}'")
    endif()
    string(APPEND values "${CMAKE_MATCH_1},")
    math(EXPR count "${count} + 1")
    math(EXPR in_row "${count} % 32")
    if(in_row EQUAL 0)
      string(APPEND values "\n    ")
    endif()
  endforeach()
  if(NOT count EQUAL 6768)
    message(FATAL_ERROR "simplified_strokes.txt: ${count} cells, 6768 expected")
  endif()
  string(APPEND body "const int kSimplifiedStrokeTable[kSimplifiedStrokeCells] = {\n    ${values}};\n")

  file(WRITE "${OUTPUT}.tmp"
       "// Generated from data/lookup/ by cmake/lookup.cmake.\n"
       "#include \"reference/character_table_data.h\"\n\n"
       "namespace lunavex::reference::detail {\n\n${body}\n"
       "}  // namespace lunavex::reference::detail\n")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

# Adds the generated source to a target.
function(lunavex_embed_lookup_tables target)
  set(dir ${PROJECT_SOURCE_DIR}/data/lookup)
  set(output ${PROJECT_BINARY_DIR}/generated/character_table_data.cpp)
  set(inputs ${dir}/five_element.txt ${dir}/kangxi_keyed.txt ${dir}/kangxi_pairs.txt
             ${dir}/kangxi_counts.txt ${dir}/kangxi_groups.txt ${dir}/simplified_strokes.txt)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT_DIR=${dir} -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/lookup.cmake
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/lookup.cmake
    COMMENT "Embedding the character look-up tables"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
