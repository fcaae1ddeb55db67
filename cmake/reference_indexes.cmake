# Embeds the dictionary and surname indexes (data/reference/*.txt, GBK bytes)
# in the reference library as a generated C++ source. Run with -P (DATA_DIR,
# OUTPUT set), this same file writes that source.

if(CMAKE_SCRIPT_MODE_FILE)
  set(body "")
  foreach(name IN ITEMS dictionary_index surname_index)
    file(READ "${DATA_DIR}/${name}.txt" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(APPEND body "extern const char k_${name}[];\n"
           "const char k_${name}[] = {\n${bytes}0};\n"
           "extern const qsizetype k_${name}_size;\n"
           "const qsizetype k_${name}_size = ${size};\n\n")
  endforeach()
  string(REPLACE "k_dictionary_index_size" "kDictionaryIndexSize" body "${body}")
  string(REPLACE "k_surname_index_size" "kSurnameIndexSize" body "${body}")
  string(REPLACE "k_dictionary_index" "kDictionaryIndexBytes" body "${body}")
  string(REPLACE "k_surname_index" "kSurnameIndexBytes" body "${body}")
  file(WRITE "${OUTPUT}.tmp"
       "// Generated from data/reference/ by cmake/reference_indexes.cmake.\n"
       "#include \"reference/index_data.h\"\n\n"
       "namespace lunavex::index_data {\n\n${body}}  // namespace lunavex::index_data\n")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

if(TARGET lunavex_reference)
  set(reference_data_dir ${PROJECT_SOURCE_DIR}/data/reference)
  set(reference_output ${PROJECT_BINARY_DIR}/generated/reference_index_data.cpp)
  add_custom_command(
    OUTPUT ${reference_output}
    COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${reference_data_dir} -DOUTPUT=${reference_output}
            -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${reference_data_dir}/dictionary_index.txt ${reference_data_dir}/surname_index.txt
            ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Embedding the dictionary and surname indexes"
    VERBATIM)
  target_sources(lunavex_reference PRIVATE ${reference_output})
endif()
