# Checks the exit status of jvmhost for each way a Java program can end.
#   cmake -DHOST=<jvmhost> -DCLASS_PATH=<dir of server/tts/HostProbe.class> -P CheckExitStatus.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptSupport.cmake)
# Each case: the expected status, then jvmhost's arguments after the class
# path.
set(cases
  "0 server.tts.HostProbe"
  "5 server.tts.HostProbe exit 5"
  "1 server.tts.HostProbe throw"
  "1 server.tts.NoSuchClass"
  "2")
set(errors "")
foreach(case IN LISTS cases)
  separate_arguments(parts UNIX_COMMAND "${case}")
  list(GET parts 0 expected)
  list(LENGTH parts count)
  set(arguments "")
  if(count GREATER 1)
    list(SUBLIST parts 1 -1 arguments)
  endif()
  execute_process(COMMAND "${HOST}" -Djava.class.path=${CLASS_PATH} ${arguments}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
  if(NOT status STREQUAL expected)
    list(APPEND errors "[${arguments}] ended with ${status}, expected ${expected}")
  endif()
endforeach()
fail_on_errors("jvmhost" ${errors})
