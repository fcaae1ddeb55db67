# Layers: every code folder is one layer made by lunavex_layer(), a CMake
# target of its own with an explicit source list; every other target links a
# layer by its name.
#
# The layers the program uses from its start are compiled as object libraries
# (<layer>_code, the target a folder adds its own include folders,
# definitions and embedded files to) and linked into one shared library,
# liblunavex_program.so, so that a start loads one library of ours, not a
# dozen; the layer's name is then an interface target that links that
# library. A layer marked OWN_LIBRARY is a shared library of its own that
# links the program's library: the web windows' and the download's, which the
# program loads when they are first used, and the updater's, which only the
# updater program links.
#
#   lunavex_layer(<target> KIND platform|core|logic|window [GUI] [OWN_LIBRARY]
#                 SOURCES <files...> [DEPENDS <layer targets...>] [LIBRARIES <other libraries...>])
#
# KIND says where the folder stands: platform -> core -> logic folders ->
# window folders. Only window layers may link Qt Widgets, WebEngine or
# PrintSupport or depend on a window layer; a logic layer with GUI may link
# Qt6::Gui (pictures, painting, fonts), no other non-window layer may. The
# rules are checked twice: on the link lists when the tree is configured, and
# on the #include lines of every folder on each build (target layer_check, see
# cmake/check_layers.cmake). DEPENDS and LIBRARIES are both linked PUBLIC;
# DEPENDS names layers, LIBRARIES everything else.

set(LUNAVEX_LAYER_KINDS platform core logic window)
set(LUNAVEX_WINDOW_LIBRARIES
    Qt6::Widgets Qt6::WebEngineWidgets Qt6::WebEngineCore Qt6::PrintSupport Qt6::OpenGLWidgets
    Qt6::QuickWidgets Qt6::SvgWidgets)

# The one library of the layers used from the start; each such layer adds its
# objects, libraries and include folders to it.
add_library(lunavex_program SHARED)
set_target_properties(lunavex_program PROPERTIES INSTALL_RPATH "$ORIGIN" AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
install(TARGETS lunavex_program LIBRARY DESTINATION ${LUNAVEX_INSTALL_LIBDIR})

function(lunavex_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 L "GUI;OWN_LIBRARY" "KIND" "SOURCES;DEPENDS;LIBRARIES")
  if(NOT L_KIND IN_LIST LUNAVEX_LAYER_KINDS)
    message(FATAL_ERROR "${target}: KIND must be one of ${LUNAVEX_LAYER_KINDS}")
  endif()
  if(NOT L_SOURCES)
    message(FATAL_ERROR "${target}: no SOURCES")
  endif()
  if(L_OWN_LIBRARY)
    add_library(${target} SHARED ${L_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${L_LIBRARIES})
    # It links the program's library for a layer in it, but compiles with
    # that layer's own include folders and definitions only.
    foreach(dep IN LISTS L_DEPENDS)
      if(TARGET ${dep} AND NOT TARGET ${dep}_code)
        target_link_libraries(${target} PUBLIC ${dep})
      else()
        target_link_libraries(${target} PUBLIC $<LINK_ONLY:${dep}>)
        target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${dep}_code,INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:${dep}_code,INTERFACE_COMPILE_DEFINITIONS>)
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION ${LUNAVEX_INSTALL_LIBDIR})
    add_dependencies(${target} layer_check)
  else()
    # The code compiles against the code of the layers it depends on.
    set(code_depends "")
    foreach(dep IN LISTS L_DEPENDS)
      list(APPEND code_depends ${dep}_code)
    endforeach()
    add_library(${target}_code OBJECT ${L_SOURCES})
    target_include_directories(${target}_code PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target}_code PUBLIC ${code_depends} ${L_LIBRARIES})
    add_dependencies(${target}_code layer_check)
    target_sources(lunavex_program PRIVATE $<TARGET_OBJECTS:${target}_code>)
    target_link_libraries(lunavex_program PUBLIC ${L_LIBRARIES})
    target_include_directories(lunavex_program INTERFACE
                               $<TARGET_PROPERTY:${target}_code,INTERFACE_INCLUDE_DIRECTORIES>)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE lunavex_program)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES LUNAVEX_KIND ${L_KIND} LUNAVEX_GUI "${L_GUI}"
                                             LUNAVEX_FOLDER "${folder}")
  set_property(GLOBAL APPEND PROPERTY LUNAVEX_LAYERS ${target})
endfunction()

# Rank of a kind: a layer may depend only on layers of a lower rank, or of
# the same rank for logic and window layers (a window folder using another's
# window, a logic folder using another's logic).
function(_lunavex_rank kind out)
  list(FIND LUNAVEX_LAYER_KINDS ${kind} rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# The layers and libraries a layer links (PUBLIC, PRIVATE and INTERFACE),
# read from the target that compiles its code, with layers by their names.
function(_lunavex_links target out)
  set(code ${target})
  if(TARGET ${target}_code)
    set(code ${target}_code)
  endif()
  get_target_property(links ${code} LINK_LIBRARIES)
  get_target_property(interface ${code} INTERFACE_LINK_LIBRARIES)
  set(all "")
  foreach(item IN LISTS links interface)
    if(item AND NOT item MATCHES "-NOTFOUND$")
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      string(REGEX REPLACE "_code$" "" item "${item}")
      list(APPEND all "${item}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# Checks what every layer links, once the whole tree is configured, and
# writes the manifest that check_layers.cmake reads: one line per layer
# "target|kind|gui|folder|folders it may include" (comma-separated).
function(lunavex_check_layers)
  get_property(layers GLOBAL PROPERTY LUNAVEX_LAYERS)
  set(manifest "")
  foreach(layer IN LISTS layers)
    get_target_property(kind ${layer} LUNAVEX_KIND)
    get_target_property(gui ${layer} LUNAVEX_GUI)
    get_target_property(folder ${layer} LUNAVEX_FOLDER)
    _lunavex_rank(${kind} rank)
    _lunavex_links(${layer} links)
    foreach(lib IN LISTS links)
      if(lib IN_LIST layers)
        if(TARGET ${layer}_code AND NOT TARGET ${lib}_code)
          message(FATAL_ERROR "Layer rule broken: ${layer}, in the program's library, links ${lib}, a library of its own")
        endif()
        get_target_property(dep_kind ${lib} LUNAVEX_KIND)
        _lunavex_rank(${dep_kind} dep_rank)
        if(dep_rank GREATER rank OR (dep_rank EQUAL rank AND rank LESS 2))
          message(FATAL_ERROR "Layer rule broken: ${layer} (${kind}) links ${lib} (${dep_kind})")
        endif()
      elseif(NOT kind STREQUAL "window")
        if(lib IN_LIST LUNAVEX_WINDOW_LIBRARIES OR lib MATCHES "Widgets")
          message(FATAL_ERROR "Layer rule broken: ${layer} (${kind}) links ${lib}")
        endif()
        if(lib STREQUAL "Qt6::Gui" AND NOT gui)
          message(FATAL_ERROR "Layer rule broken: ${layer} (${kind}) links Qt6::Gui without GUI")
        endif()
      endif()
    endforeach()
    # The folders this layer may include: its own and those of every layer it links.
    set(allowed ${folder})
    set(pending ${links})
    set(seen "")
    while(pending)
      list(POP_FRONT pending dep)
      if(dep IN_LIST seen OR NOT dep IN_LIST layers)
        continue()
      endif()
      list(APPEND seen ${dep})
      get_target_property(dep_folder ${dep} LUNAVEX_FOLDER)
      list(APPEND allowed ${dep_folder})
      _lunavex_links(${dep} dep_links)
      list(APPEND pending ${dep_links})
    endwhile()
    list(JOIN allowed "," allowed_text)
    string(APPEND manifest "${layer}|${kind}|${gui}|${folder}|${allowed_text}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.manifest "${manifest}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL lunavex_check_layers)

# Qt's include root, for telling widget headers from others.
get_target_property(_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS _qt_core_includes)
  if(dir MATCHES "^(.*)/QtCore$")
    set(LUNAVEX_QT_HEADERS "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT LUNAVEX_QT_HEADERS)
  message(FATAL_ERROR "Qt's include folder not found")
endif()

# The include check runs on every build, before any layer is compiled.
set(LUNAVEX_LAYER_CHECK_COMMAND
    ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DMANIFEST=${PROJECT_BINARY_DIR}/layers.manifest
    -DQT_HEADERS=${LUNAVEX_QT_HEADERS} -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
add_custom_target(layer_check ALL COMMAND ${LUNAVEX_LAYER_CHECK_COMMAND}
                  COMMENT "Checking the layer rules of every #include" VERBATIM)
