# The JUnit tests of server.tts.Quelmara, run in a JVM inside the host
# executable jvmhost (java/launcher): the library writes "Temp.wav" beside
# jvmhost, finds "Lame_enc.DLL" (liblame_enc.so) through LD_LIBRARY_PATH and
# is checked with -Xcheck:jni. Included from java/CMakeLists.txt.
# The lame program (LAME_EXECUTABLE, found with the encoder adapter's
# tests) decodes the MP3 answers.
add_test(NAME java_quelmara
  COMMAND $<TARGET_FILE:jvmhost> -Xcheck:jni
          -Djava.class.path=${KQ_JUNIT_CONSOLE}
          -Djava.library.path=$<TARGET_FILE_DIR:Quelmara>
          -Dquelmara.host.dir=$<TARGET_FILE_DIR:jvmhost>
          -Dquelmara.lame=${LAME_EXECUTABLE}
          -Dquelmara.test.classpath=${KQ_JAVA_CLASSES}:${KQ_JAVA_TEST_CLASSES}
          org.junit.platform.console.ConsoleLauncher
          --disable-banner --details=tree --fail-if-no-tests
          --class-path ${KQ_JAVA_CLASSES}:${KQ_JAVA_TEST_CLASSES}
          --select-package server.tts)
set_tests_properties(java_quelmara PROPERTIES
  ENVIRONMENT "LD_LIBRARY_PATH=$<TARGET_FILE_DIR:lame_enc>"
  TIMEOUT 300
  FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR")

# jvmhost's exit status: System.exit's code, 1 for an exception, 2 for no
# class, 0 for a normal return.
add_test(NAME java_jvmhost_status
  COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:jvmhost>
          -DCLASS_PATH=${KQ_JAVA_TEST_CLASSES}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/launcher/CheckExitStatus.cmake)
set_tests_properties(java_jvmhost_status PROPERTIES TIMEOUT 120)
