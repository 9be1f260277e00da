# Runs the host case "refuses" of the host-case test program from host
# paths of the lengths LENGTHS (bytes of the Windows path, ASCII), started
# from the Linux side: Wine starts no program of a path that long from a
# Windows process. Each host copy lies below C:\quelmara_long_paths of the
# prefix PREFIX; after each run no Temp.wav may exist anywhere below it.
#   cmake -DWINE=... -DPREFIX=... -DPROGRAM=... -DDLL_DIR=... "-DLENGTHS=..."
#         -P RunLongPathCase.cmake
# DLL_DIR is the Windows form of Quelmara.dll's folder.
set(work_windows "C:\\quelmara_long_paths")
set(work ${PREFIX}/drive_c/quelmara_long_paths)
set(program_name host.exe)
string(LENGTH "${work_windows}\\\\${program_name}" fixed)
foreach(length IN LISTS LENGTHS)
  # Folders of at most 60 characters up to the length asked for.
  math(EXPR remaining "${length} - ${fixed}")
  set(folder "")
  while(remaining GREATER 0)
    if(remaining GREATER 61)
      string(APPEND folder "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx/")
      math(EXPR remaining "${remaining} - 61")
    else()
      string(REPEAT "x" ${remaining} tail)
      string(APPEND folder "${tail}")
      set(remaining 0)
    endif()
  endwhile()
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/${folder})
  file(COPY_FILE ${PROGRAM} ${work}/${folder}/${program_name})
  execute_process(
    COMMAND ${WINE} ${work}/${folder}/${program_name} --case refuses ${DLL_DIR}
    WORKING_DIRECTORY ${work}
    RESULT_VARIABLE result
    TIMEOUT 120)
  file(GLOB_RECURSE written LIST_DIRECTORIES false "${work}/*")
  list(FILTER written INCLUDE REGEX "/[Tt][Ee][Mm][Pp]\\.[Ww][Aa][Vv]$")
  file(REMOVE_RECURSE ${work})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "host path of ${length} bytes: the host's checks failed (${result})")
  endif()
  if(written)
    message(FATAL_ERROR "host path of ${length} bytes: Temp.wav written at ${written}")
  endif()
  message(STATUS "host path of ${length} bytes: every request null, no Temp.wav")
endforeach()
