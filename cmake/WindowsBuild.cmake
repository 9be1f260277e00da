# The 32-bit Windows build of Kandrel.dll and Quelmara.dll as a second build
# tree, win32/ in this one: the same sources configured with the mingw-w64
# i686 toolchain and rebuilt with every build of this tree, their Windows
# test programs included. This tree checks the DLLs' export tables with
# objdump and, where Wine is present, runs the test programs under it as
# CTest tests. Included from the root CMakeLists.txt on the native side only,
# after cmake/MingwTools.cmake and cmake/Jni.cmake.
option(KQ_WINDOWS_BUILD "Cross-build Kandrel.dll and Quelmara.dll for 32-bit Windows" ON)
if(NOT KQ_WINDOWS_BUILD)
  if(BUILD_TESTING)
    kq_tests_dropped("Windows build switched off (KQ_WINDOWS_BUILD=OFF): "
                     "its tests are not run")
  endif()
  return()
endif()
if(NOT KQ_MINGW_CXX OR NOT KQ_MINGW_OBJDUMP)
  kq_tests_dropped("Windows build skipped: ${KQ_MINGW_PREFIX}-g++ or its "
                   "objdump not found")
  return()
endif()

# jni.h of the JDK, with our jni_md.h for 32-bit Windows found first.
set(KQ_WIN32_JNI_DIRS
  ${PROJECT_SOURCE_DIR}/offset/platform/windows/jni
  ${JAVA_INCLUDE_PATH})

set(KQ_WIN32_BINARY_DIR ${CMAKE_BINARY_DIR}/win32)
# The folder of both DLLs and of the Windows test programs.
set(KQ_WIN32_BIN_DIR ${KQ_WIN32_BINARY_DIR}/bin)

include(ExternalProject)
ExternalProject_Add(windows_dlls
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${KQ_WIN32_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DBUILD_TESTING=OFF
    -DKQ_WINDOWS_TESTS=ON
  CMAKE_CACHE_ARGS
    "-DKQ_JNI_INCLUDE_DIRS:STRING=${KQ_WIN32_JNI_DIRS}"
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

if(BUILD_TESTING)
  include(${PROJECT_SOURCE_DIR}/testing/windows/Wine.cmake)
  include(${PROJECT_SOURCE_DIR}/offset/tests/windows/WindowsTests.cmake)
  include(${PROJECT_SOURCE_DIR}/tts/tests/windows/QuelmaraWindowsTests.cmake)
endif()
