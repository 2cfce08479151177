# The layer table. Every row of src/CMakeLists.txt is one kv_add_layer call,
# lowest layer first:
#   kv_add_layer(name DIRS folders [DEPS layers] [SUBDIRS order] [LIBS libraries])
# DIRS: the folders under src/ (and, mirrored, under tests/) that make the
#   layer. A folder inside another layer's folder belongs to its own row
#   (display/view is the view layer, above the document), so a subfolder can
#   sit above another layer; such exceptions stand only in this table.
# DEPS: the layers directly below; a layer sees them and all they see.
# SUBDIRS: the order of the layer's subfolders, lowest first ("." is the
#   folder itself); a subfolder sees its own folder and those before it. A
#   layer that names SUBDIRS must name every subfolder it has.
# Each layer is an object library kv_<name>; test_<name> is built from its
# mirror under tests/. The include check (cmake/KVCheckLayers.cmake) fails the
# build on an include that runs up a layer or a subfolder.
function(kv_add_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;SUBDIRS;LIBS" ${ARGN})
  get_property(known GLOBAL PROPERTY KV_LAYER_NAMES)
  foreach(dep IN LISTS L_DEPS)
    if(NOT dep IN_LIST known)
      message(FATAL_ERROR "layer ${name}: DEPS names ${dep}, which is no layer above it in the table")
    endif()
  endforeach()
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # A folder another row claims (a subfolder of ours) is that row's.
  get_property(claimed GLOBAL PROPERTY KV_LAYER_CLAIMED_DIRS)
  foreach(other IN LISTS claimed)
    foreach(dir IN LISTS L_DIRS)
      string(FIND "${other}/" "${dir}/" at)
      if(at EQUAL 0 AND NOT other STREQUAL dir)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${other}/")
      endif()
    endforeach()
  endforeach()
  # Our folders inside an earlier layer's folder leave that layer.
  foreach(earlier IN LISTS known)
    get_property(earlierDirs GLOBAL PROPERTY KV_LAYER_${earlier}_DIRS)
    foreach(edir IN LISTS earlierDirs)
      foreach(dir IN LISTS L_DIRS)
        string(FIND "${dir}/" "${edir}/" at)
        if(at EQUAL 0 AND NOT dir STREQUAL edir)
          get_target_property(theirs kv_${earlier} SOURCES)
          list(FILTER theirs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
          if(NOT theirs)
            set(theirs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
          endif()
          set_target_properties(kv_${earlier} PROPERTIES SOURCES "${theirs}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kv_${name} OBJECT ${sources})
  target_include_directories(kv_${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>)
  target_compile_definitions(kv_${name} PRIVATE KV_BUILDING_LIBRARY)
  foreach(dep IN LISTS L_DEPS)
    target_link_libraries(kv_${name} PUBLIC kv_${dep})
  endforeach()
  if(L_LIBS)
    target_link_libraries(kv_${name} PUBLIC ${L_LIBS})
  endif()
  # Every layer below, in table order.
  set(below)
  foreach(dep IN LISTS L_DEPS)
    get_property(depBelow GLOBAL PROPERTY KV_LAYER_${dep}_BELOW)
    list(APPEND below ${depBelow} ${dep})
  endforeach()
  set(ordered)
  foreach(layer IN LISTS known)
    if(layer IN_LIST below)
      list(APPEND ordered ${layer})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KV_LAYERS kv_${name})
  set_property(GLOBAL APPEND PROPERTY KV_LAYER_NAMES ${name})
  set_property(GLOBAL APPEND PROPERTY KV_LAYER_CLAIMED_DIRS ${L_DIRS})
  set_property(GLOBAL PROPERTY KV_LAYER_${name}_DIRS ${L_DIRS})
  set_property(GLOBAL PROPERTY KV_LAYER_${name}_BELOW ${ordered})
  set_property(GLOBAL PROPERTY KV_LAYER_${name}_SUBDIRS ${L_SUBDIRS})
endfunction()

# Links the objects of the named layers into target.
function(kv_link_layers target)
  foreach(layer IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE kv_${layer})
  endforeach()
endfunction()

# Links the objects of a layer and of every layer below it into target.
function(kv_link_layer_and_below target layer)
  get_property(below GLOBAL PROPERTY KV_LAYER_${layer}_BELOW)
  kv_link_layers(${target} ${below} ${layer})
endfunction()

# Writes the table for the include check and makes the check a step of the
# build: kv_check_layers(TARGET target) runs it before target is built.
function(kv_check_layers)
  cmake_parse_arguments(C "" "TARGET" "" ${ARGN})
  get_property(names GLOBAL PROPERTY KV_LAYER_NAMES)
  set(table "# Written by kv_check_layers from the layer table of src/CMakeLists.txt.\n")
  string(APPEND table "set(KV_LAYER_NAMES ${names})\n")
  foreach(name IN LISTS names)
    foreach(field DIRS BELOW SUBDIRS)
      get_property(value GLOBAL PROPERTY KV_LAYER_${name}_${field})
      string(APPEND table "set(KV_LAYER_${name}_${field} ${value})\n")
    endforeach()
  endforeach()
  set(tableFile ${PROJECT_BINARY_DIR}/KVLayerTable.cmake)
  file(CONFIGURE OUTPUT ${tableFile} CONTENT "${table}")
  set_property(GLOBAL PROPERTY KV_LAYER_TABLE_FILE ${tableFile})
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
       ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp)
  set(stamp ${PROJECT_BINARY_DIR}/KVLayerCheck.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DKV_TABLE=${tableFile} -DKV_ROOT=${PROJECT_SOURCE_DIR}
            -DKV_STAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/KVCheckLayers.cmake
    DEPENDS ${checked} ${tableFile} ${PROJECT_SOURCE_DIR}/cmake/KVCheckLayers.cmake
    COMMENT "Checking that includes run down the layers")
  add_custom_target(kv_layer_check DEPENDS ${stamp})
  add_dependencies(${C_TARGET} kv_layer_check)
endfunction()
