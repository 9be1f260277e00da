package server.tts;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Memory of one long speech request: the peak resident memory of this JVM
 * while it speaks a text of {@code CHARACTERS} characters (default 100,000),
 * above the resident memory after one short request (target: at most 64 MB).
 * Run it in jvmhost (see the README); Linux only, as it reads /proc.
 */
public final class QuelmaraMemoryBench {
    private QuelmaraMemoryBench() {
    }

    /** The value of {@code field} in /proc/self/status, in kB. */
    private static long statusKb(String field) throws IOException {
        for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
            if (line.startsWith(field + ":")) {
                return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        }
        throw new IOException(field + " not in /proc/self/status");
    }

    public static void main(String[] args) throws IOException {
        int characters = args.length > 0 ? Integer.parseInt(args[0]) : 100_000;
        Quelmara quelmara = new Quelmara();
        quelmara.verlomi("A short request first.", Quelmara.FORMAT_WAV, null);
        StringBuilder text = new StringBuilder();
        while (text.length() < characters) {
            text.append("The quick brown fox jumps over the lazy dog, and runs away. ");
        }
        text.setLength(characters);
        long before = statusKb("VmRSS");
        // Resets the peak resident memory (VmHWM) to the present one.
        Files.write(Paths.get("/proc/self/clear_refs"), "5".getBytes());
        long start = System.nanoTime();
        byte[] answer = quelmara.verlomi(text.toString(), Quelmara.FORMAT_WAV, null);
        double seconds = (System.nanoTime() - start) / 1e9;
        long peak = statusKb("VmHWM");
        System.out.printf("%d characters: %s in %.1f s%n", characters,
                answer == null ? "null (longer than the WAV buffer)" : answer.length + " bytes", seconds);
        System.out.printf("peak resident memory %.1f MB above the %.1f MB after a short request"
                + " (target: at most 64 MB)%n", (peak - before) / 1024.0, before / 1024.0);
    }
}
