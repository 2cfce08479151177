# Each source folder is an object library; the shared library and the tests
# are made of these objects.
function(kv_add_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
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
  set_property(GLOBAL APPEND PROPERTY KV_LAYERS kv_${name})
endfunction()

# Links the objects of a layer and of every layer below it into target.
function(kv_link_layers target)
  foreach(layer IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE kv_${layer})
  endforeach()
endfunction()
