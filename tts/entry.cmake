# Voice selection, the JNI entry and the Quelmara shared library (Linux) or
# Quelmara.dll (32-bit Windows). Included from tts/CMakeLists.txt.
target_sources(quelmara_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VoiceSelection.cpp)

# jni.h: the JDK's on Linux; on Windows the JDK's with our jni_md.h for
# 32-bit Windows found first (cmake/WindowsBuild.cmake passes both).
if(WIN32)
  if(NOT KANDREL_JNI_INCLUDE_DIRS)
    message(STATUS "Quelmara.dll skipped: KANDREL_JNI_INCLUDE_DIRS not set")
    return()
  endif()
  set(QUELMARA_JNI_INCLUDE_DIRS ${KANDREL_JNI_INCLUDE_DIRS})
else()
  find_package(JNI REQUIRED)
  set(QUELMARA_JNI_INCLUDE_DIRS ${JNI_INCLUDE_DIRS})
endif()

# The JNI entry and the Java string conversion, compiled once for the library
# and for the entry's tests.
add_library(quelmara_jni OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/QuelmaraJni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaString.cpp)
set_target_properties(quelmara_jni PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(quelmara_jni PUBLIC
  ${CMAKE_CURRENT_LIST_DIR} ${QUELMARA_JNI_INCLUDE_DIRS})
target_link_libraries(quelmara_jni PUBLIC quelmara_engine)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(quelmara_jni PRIVATE -Wall -Wextra)
endif()

# The library the Java host loads: its one export is the JNI entry.
add_library(Quelmara SHARED $<TARGET_OBJECTS:quelmara_jni>)
target_link_libraries(Quelmara PRIVATE quelmara_engine)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows/QuelmaraWindows.cmake)
else()
  # The engine and its platform come in static libraries: their symbols stay
  # inside the library, so only the entry is exported.
  target_link_options(Quelmara PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  if(BUILD_TESTING)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests/entry ${CMAKE_CURRENT_BINARY_DIR}/tests/entry)
  endif()
endif()
