package server.tts;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * Other processes of the host executable jvmhost of this build: they share
 * its folder, and so "Temp.wav", with this JVM and with each other.
 */
class HostProcessesTest {
    private static String property(String name) {
        String value = System.getProperty(name);
        assertNotNull(value, "system property " + name);
        return value;
    }

    /** The host executable of this build. */
    private static Path host() {
        return Paths.get(property("quelmara.host.dir"), "jvmhost");
    }

    /**
     * The host {@code host} with the test classes running {@code mainClass}
     * and its arguments, in {@code dir} (which takes any crash report of the
     * JVM), its standard error joined to its output.
     */
    private static ProcessBuilder command(Path host, Path dir, String mainClass, String... args) {
        List<String> command = new ArrayList<>();
        command.add(host.toString());
        command.add("-Djava.class.path=" + property("quelmara.test.classpath"));
        command.add("-Djava.library.path=" + property("java.library.path"));
        command.add(mainClass);
        command.addAll(List.of(args));
        return new ProcessBuilder(command).directory(dir.toFile()).redirectErrorStream(true);
    }

    /** Starts this build's host with its output on a pipe. */
    private static Process start(Path dir, String mainClass, String... args) throws IOException {
        return command(host(), dir, mainClass, args).start();
    }

    private static String finish(Process process) throws Exception {
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(process.waitFor(120, TimeUnit.SECONDS), "still running: " + output);
        return output;
    }

    @Test
    void processesSharingTheHostFolderNeverGetEachOthersSpeech(@TempDir Path dir) throws Exception {
        String[] texts = {
            "one", "one two three four", "one two three four five six seven eight nine",
            "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen",
        };
        List<Process> processes = new ArrayList<>();
        for (String text : texts) {
            processes.add(start(dir, "server.tts.SpeakLoop", text, "300"));
        }
        for (int i = 0; i < texts.length; ++i) {
            String output = finish(processes.get(i));
            assertEquals(0, processes.get(i).exitValue(), texts[i] + ": " + output);
            assertTrue(output.contains("spoken 300 "), texts[i] + ": " + output);
        }
    }

    /** The counts that SpeakLoop printed. */
    private static Matcher counts(String output) {
        Matcher counts = Pattern.compile("spoken (\\d+) null (\\d+) foreign (\\d+)").matcher(output);
        assertTrue(counts.find(), output);
        return counts;
    }

    @Test
    void removingTempWavDuringRequestsNeverGivesForeignOrBrokenSpeech(@TempDir Path dir) throws Exception {
        // A host of their own, so that "Temp.wav" is the one in dir.
        Path host = Files.copy(host(), dir.resolve("jvmhost"), StandardCopyOption.COPY_ATTRIBUTES);
        Path temp = dir.resolve("Temp.wav");
        Process wav = command(host, dir, "server.tts.SpeakLoop", "one two three four", "150").start();
        Process mp3 = command(host, dir, "server.tts.SpeakLoop",
                "one two three four five six seven eight nine ten eleven twelve", "150", "mp3").start();
        // A cleaner removes it every few milliseconds meanwhile (1 to 10:
        // some requests get through).
        AtomicBoolean done = new AtomicBoolean();
        AtomicInteger removed = new AtomicInteger();
        Thread cleaner = new Thread(() -> {
            long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(120);
            for (int i = 0; !done.get() && System.nanoTime() < end; ++i) {
                try {
                    if (Files.deleteIfExists(temp)) {
                        removed.incrementAndGet();
                    }
                    Thread.sleep(1 + i % 10);
                } catch (IOException | InterruptedException e) {
                    return;
                }
            }
        });
        cleaner.start();
        String wavOutput;
        String mp3Output;
        try {
            wavOutput = finish(wav);
            mp3Output = finish(mp3);
        } finally {
            done.set(true);
            cleaner.join();
        }
        for (String output : new String[] {wavOutput, mp3Output}) {
            Matcher counts = counts(output);
            assertEquals("0", counts.group(3), output);
            assertTrue(Integer.parseInt(counts.group(1)) > 0, output);
        }
        assertEquals(0, wav.exitValue(), wavOutput);
        assertEquals(0, mp3.exitValue(), mp3Output);
        assertTrue(removed.get() > 10, "removed " + removed.get() + " times");
    }

    @Test
    void exitWhileARequestRunsEndsCleanly(@TempDir Path dir) throws Exception {
        for (int run = 0; run < 20; ++run) {
            long millis = 20 + 37L * run % 400;
            Process process = start(dir, "server.tts.ExitWhileSpeaking", Long.toString(millis));
            String output = finish(process);
            assertFalse(output.contains("SIGSEGV") || output.contains("fatal error"), output);
            assertEquals(ExitWhileSpeaking.STATUS, process.exitValue(),
                    "run " + run + " after " + millis + " ms: " + output);
        }
    }

    @Test
    void twoCopiesOfTheLibraryInOneProcessSpeakAndExit(@TempDir Path dir) throws Exception {
        // Two files, as two applications would each bring their own.
        Path library = Paths.get(property("java.library.path"), "libQuelmara.so");
        List<String> copies = new ArrayList<>();
        for (String name : new String[] {"first", "second"}) {
            Path copy = Files.createDirectory(dir.resolve(name)).resolve("libQuelmara.so");
            Files.copy(library, copy);
            copies.add(copy.toString());
        }
        final int runs = 20;
        final int together = 4;  // processes at a time, to keep the test short
        final long boundSeconds = 30;  // a hung exit never ends: any bound finds it
        for (int first = 0; first < runs; first += together) {
            List<Process> processes = new ArrayList<>();
            List<Path> logs = new ArrayList<>();
            for (int run = first; run < first + together; ++run) {
                Path log = dir.resolve("run" + run + ".log");
                // Half of the runs end with System.exit, half by returning from main.
                String end = run % 2 == 0 ? "exit" : "return";
                processes.add(command(host(), dir, "server.tts.TwoLibraryCopies", end, copies.get(0), copies.get(1))
                        .redirectOutput(log.toFile()).start());
                logs.add(log);
            }
            try {
                for (int i = 0; i < together; ++i) {
                    Process process = processes.get(i);
                    boolean ended = process.waitFor(boundSeconds, TimeUnit.SECONDS);
                    String output = Files.readString(logs.get(i));
                    String what = "run " + (first + i) + ": " + output;
                    assertTrue(ended, "still running after " + boundSeconds + " s, " + what);
                    assertEquals(0, process.exitValue(), what);
                    assertTrue(output.contains("exiting"), what);
                    assertFalse(output.contains("spoke nothing") || output.contains("spoke no WAV"), what);
                    for (int copy = 1; copy <= 2; ++copy) {
                        assertTrue(output.contains("copy " + copy + " spoke "), what);
                    }
                }
            } finally {
                for (Process process : processes) {
                    process.destroyForcibly();
                }
            }
        }
    }
}
