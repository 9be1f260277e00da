# The JNI entry and the Quelmara shared library (Linux) or Quelmara.dll
# (32-bit Windows). Included from tts/CMakeLists.txt.

# The JNI entry and the Java string conversion, compiled once for the library
# and for the entry's tests.
add_library(quelmara_jni OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/QuelmaraJni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaString.cpp)
set_target_properties(quelmara_jni PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(quelmara_jni
  PUBLIC quelmara_engine JNI::JNI
  PRIVATE project_warnings)

# The library the Java host loads: its one export is the JNI entry. On
# Windows the module-definition file names it.
set(quelmara_windows_sources "")
if(WIN32)
  set(quelmara_windows_sources ${CMAKE_CURRENT_LIST_DIR}/windows/Quelmara.def)
endif()
add_library(Quelmara SHARED ${quelmara_windows_sources})
target_link_libraries(Quelmara PRIVATE
  quelmara_jni quelmara_engine quelmara_platform project_warnings)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows/QuelmaraWindows.cmake)
else()
  # The engine and its platform come in static libraries: their symbols stay
  # inside the library, so only the entry is exported. Calls of the library's
  # own functions bind inside it, whatever the host process or a preloaded
  # library defines under the same names.
  target_link_options(Quelmara PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic-functions -Wl,--no-undefined)
endif()
