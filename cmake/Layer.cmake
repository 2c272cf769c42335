# Our own code builds with every warning on; CI makes them errors (KNOCKROLL_WERROR), a user's build
# does not, so a newer compiler's new warning cannot break it. Third-party headers come in as system
# headers through their imported targets, so their warnings stay out.
option(KNOCKROLL_WERROR "Treat warnings in our own code as errors (CI)" OFF)
# g++ 12 at -O3 reports a false -Wrestrict in its own string concatenation ("x" + std::to_string(n)),
# so that warning stays off for it.
# With AddressSanitizer's instrumentation g++ 12 also reports false -Wmaybe-uninitialized in the standard
# library's own <regex> and <functional>, so that one stays off in the sanitizer build.
function(knockroll_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${KNOCKROLL_WERROR}>:-Werror>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:${KNOCKROLL_SANITIZE}>>:-Wno-maybe-uninitialized>)
endfunction()

# One static library from every source file in its folders (by default the folder of its name).
function(knockroll_layer name)
  cmake_parse_arguments(L "" "" "DEPS;EXCLUDE;FOLDERS" ${ARGN})
  if(NOT L_FOLDERS)
    set(L_FOLDERS ${name})
  endif()
  set(sources "")
  foreach(folder IN LISTS L_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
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
