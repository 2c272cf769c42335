# Our own code builds with every warning as an error; third-party headers come in as system headers
# through their imported targets, so their warnings stay out.
function(knockroll_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# One static library per layer folder, from every source file in it.
function(knockroll_layer name)
  cmake_parse_arguments(L "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${name}/${ex}$")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    knockroll_warnings(${name})
    set(vis PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    set(vis INTERFACE)
  endif()
  target_compile_definitions(${name} ${vis}
    KNOCKROLL_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    KNOCKROLL_VERSION="${PROJECT_VERSION}")
endfunction()
