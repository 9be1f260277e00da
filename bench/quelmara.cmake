# Benchmark of Quelmara's speech engine: the MP3 step against real time and
# the engine's own share of a request. Built with everything else, run by
# hand (build/bench/quelmara_bench). Included from bench/CMakeLists.txt.
if(TARGET quelmara_engine AND TARGET lame_enc)
  if(NOT TARGET benchmark::benchmark)
    find_package(benchmark REQUIRED)
  endif()
  # Requests through the JNI entry are made with the entry tests' JNIEnv
  # double.
  add_executable(quelmara_bench
    ${CMAKE_CURRENT_LIST_DIR}/QuelmaraBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tts/tests/entry/FakeJniEnv.cpp)
  target_include_directories(quelmara_bench PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../tts/tests
    ${CMAKE_CURRENT_LIST_DIR}/../tts/tests/entry)
  target_link_libraries(quelmara_bench PRIVATE
    quelmara_jni benchmark::benchmark)
  # "Lame_enc.DLL" is found through the program's run path: the adapter's
  # build directory.
  set_target_properties(quelmara_bench PROPERTIES
    BUILD_RPATH $<TARGET_FILE_DIR:lame_enc>)
  add_dependencies(quelmara_bench lame_enc)
endif()
