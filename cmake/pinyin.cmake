# Embeds data/pinyin/gb2312_pinyin.txt in lunavex_platform as a generated
# C++ source. Run with -P (INPUT, OUTPUT set), this same file writes that source.

if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${INPUT}" lines ENCODING UTF-8)
  set(rows "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^\t]+)\t([a-z]+(,[a-z]+)*)$")
      message(FATAL_ERROR "${INPUT}: bad line '${line}'")
    endif()
    string(APPEND rows "    {u'${CMAKE_MATCH_1}', \"${CMAKE_MATCH_2}\"},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  file(WRITE "${OUTPUT}.tmp"
       "// Generated from data/pinyin/gb2312_pinyin.txt by cmake/pinyin.cmake.\n"
       "#include \"platform/pinyin_rows.h\"\n\n"
       "namespace lunavex::pinyin::detail {\n\n"
       "const PinyinRow kPinyinRows[] = {\n${rows}};\n"
       "const int kPinyinRowCount = ${count};\n\n"
       "}  // namespace lunavex::pinyin::detail\n")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

if(TARGET lunavex_platform)
  set(pinyin_input ${CMAKE_SOURCE_DIR}/data/pinyin/gb2312_pinyin.txt)
  set(pinyin_output ${CMAKE_BINARY_DIR}/generated/pinyin_rows.cpp)
  add_custom_command(
    OUTPUT ${pinyin_output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${pinyin_input} -DOUTPUT=${pinyin_output}
            -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${pinyin_input} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Embedding the pinyin table"
    VERBATIM)
  target_sources(lunavex_platform PRIVATE ${pinyin_output})
endif()
