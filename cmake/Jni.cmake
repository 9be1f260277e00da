# JNI::JNI: jni.h for the two libraries and for the programs that call their
# JNI entries. On Linux it is the JDK's, found once here together with the
# JVM library (JNI::JVM) that jvmhost starts a JVM with. On 32-bit Windows
# it is the JDK's jni.h with our jni_md.h for that machine found first, from
# KQ_JNI_INCLUDE_DIRS (cmake/WindowsBuild.cmake passes both folders).
if(WIN32)
  set(KQ_JNI_INCLUDE_DIRS "" CACHE STRING
      "Folders of a jni_md.h for 32-bit Windows and of the JDK's jni.h, in that order")
  if(NOT KQ_JNI_INCLUDE_DIRS)
    message(FATAL_ERROR "KQ_JNI_INCLUDE_DIRS is not set: the DLLs need jni.h (see the README)")
  endif()
  add_library(JNI::JNI INTERFACE IMPORTED)
  set_target_properties(JNI::JNI PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${KQ_JNI_INCLUDE_DIRS}")
else()
  include(${CMAKE_CURRENT_LIST_DIR}/JavaHome.cmake)
  find_package(JNI REQUIRED COMPONENTS JVM)
endif()
