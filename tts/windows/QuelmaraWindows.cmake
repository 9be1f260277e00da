# Windows specifics of Quelmara.dll (32-bit x86, mingw-w64): the C and C++
# run-time linked in statically so that the DLL imports system DLLs only,
# the COM, speech and message-box libraries of the system, and the file name
# Quelmara.dll without the "lib" prefix. Included from tts/entry.cmake right
# after the Quelmara target is defined, whose sources include this folder's
# module-definition file.
target_link_options(Quelmara PRIVATE -static -static-libgcc -static-libstdc++)
target_link_libraries(Quelmara PRIVATE ole32 oleaut32 user32)
set_target_properties(Quelmara PROPERTIES
  PREFIX ""
  OUTPUT_NAME Quelmara
  # Beside Kandrel.dll and the Windows test programs, which load it by its
  # bare name.
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
