# Warnings as errors for the project's own code only.
function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()

# Sources of a library: every .cpp/.h under the given folders (relative to src/).
function(tolvane_collect_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/src/${dir}/*.h")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# AUTOMOC misses a Q_OBJECT header that appears in an existing target after a glob re-check, so
# the autogen step also depends on a file holding the target's source list (rewritten only when the
# list changes).
function(tolvane_autogen_tracks_sources target)
  get_target_property(sources ${target} SOURCES)
  string(JOIN "\n" content ${sources})
  set(list_file "${CMAKE_BINARY_DIR}/autogen-sources/${target}.txt")
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "${content}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS "${list_file}")
endfunction()
