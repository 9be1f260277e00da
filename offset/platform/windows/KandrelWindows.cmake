# Windows specifics of Kandrel.dll (32-bit x86, mingw-w64): the C and C++
# run-time linked in statically so that the DLL imports system DLLs only, and
# the file name Kandrel.dll without the "lib" prefix. Included from
# offset/CMakeLists.txt right after the Kandrel target is defined, whose
# sources include this folder's DLL entry routine and module-definition file.
target_link_options(Kandrel PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(Kandrel PROPERTIES
  PREFIX ""
  OUTPUT_NAME Kandrel
  # The DLL and the Windows test program share one folder, where the test
  # finds the DLL by its bare name, as the Java host does.
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
