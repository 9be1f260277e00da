# add_sanitized_copies(SUFFIX <suffix> FLAGS <flag>... TARGETS <target>...)
#
# Compiles each of TARGETS (static or object libraries of this project) a
# second time, as static library <target><suffix>, with FLAGS added to its
# compile options. The copies link each other where the originals did, and
# everything else (system and imported libraries) as the originals do. A
# test program linked with the copies and with FLAGS runs the same code
# under a sanitizer. The shipped targets stay as they are.
function(add_sanitized_copies)
  cmake_parse_arguments(ARG "" "SUFFIX" "FLAGS;TARGETS" ${ARGN})
  foreach(target IN LISTS ARG_TARGETS)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(absolute)
    foreach(source IN LISTS sources)
      if(IS_ABSOLUTE "${source}")
        list(APPEND absolute "${source}")
      else()
        list(APPEND absolute "${dir}/${source}")
      endif()
    endforeach()
    set(copy ${target}${ARG_SUFFIX})
    add_library(${copy} STATIC ${absolute})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS
                     INTERFACE_INCLUDE_DIRECTORIES
                     INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(value ${target} ${property})
      if(value)
        set_property(TARGET ${copy} PROPERTY ${property} "${value}")
      endif()
    endforeach()
    target_compile_options(${copy} PRIVATE ${ARG_FLAGS})
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links)
      set(mapped)
      foreach(link IN LISTS links)
        if(link IN_LIST ARG_TARGETS)
          list(APPEND mapped ${link}${ARG_SUFFIX})
        else()
          list(APPEND mapped ${link})
        endif()
      endforeach()
      target_link_libraries(${copy} PUBLIC ${mapped})
    endif()
  endforeach()
endfunction()
