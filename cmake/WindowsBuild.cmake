# The 32-bit Windows build of Kandrel.dll as a second build tree, win32/ in
# this one: the same sources configured with the mingw-w64 i686 toolchain and
# rebuilt with every build of this tree. Where Wine is present, the Windows
# test program runs under it as a CTest test of this tree; the export table
# and the floating-point code of the DLL are checked with objdump.
# Included from the root CMakeLists.txt on the native side only.
option(KANDREL_WINDOWS_BUILD "Cross-build Kandrel.dll for 32-bit Windows" ON)
if(NOT KANDREL_WINDOWS_BUILD)
  return()
endif()
find_program(KANDREL_MINGW_CXX i686-w64-mingw32-g++)
find_program(KANDREL_MINGW_OBJDUMP i686-w64-mingw32-objdump)
if(NOT KANDREL_MINGW_CXX OR NOT KANDREL_MINGW_OBJDUMP)
  message(STATUS "Windows build of Kandrel.dll skipped: i686-w64-mingw32-g++ or its objdump not found")
  return()
endif()

# jni.h of the JDK, with our jni_md.h for 32-bit Windows found first.
find_path(KANDREL_JDK_INCLUDE_DIR jni.h
  HINTS ${JAVA_INCLUDE_PATH} $ENV{JAVA_HOME}/include
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT KANDREL_JDK_INCLUDE_DIR)
  message(FATAL_ERROR "jni.h of the JDK not found for the Windows build")
endif()
set(KANDREL_WIN32_JNI_DIRS
  ${PROJECT_SOURCE_DIR}/offset/platform/windows/jni
  ${KANDREL_JDK_INCLUDE_DIR})

set(KANDREL_WIN32_BINARY_DIR ${CMAKE_BINARY_DIR}/win32)

include(ExternalProject)
ExternalProject_Add(kandrel_win32
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${KANDREL_WIN32_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DBUILD_TESTING=OFF
    -DKANDREL_WINDOWS_TESTS=ON
  CMAKE_CACHE_ARGS
    "-DKANDREL_JNI_INCLUDE_DIRS:STRING=${KANDREL_WIN32_JNI_DIRS}"
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

if(BUILD_TESTING)
  include(${PROJECT_SOURCE_DIR}/offset/tests/windows/WindowsTests.cmake)
endif()

# --- Quelmara.dll ---------------------------------------------------------
# Its export check and its Windows test program under Wine, beside Kandrel's
# and in the same Wine prefix (tts/tests/windows).
if(BUILD_TESTING)
  include(${PROJECT_SOURCE_DIR}/tts/tests/windows/QuelmaraWindowsTests.cmake)
endif()
