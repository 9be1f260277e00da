package server.tts;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * Speaks texts through the native library Quelmara, as WAV (8 kHz, 16-bit,
 * mono) or MP3 bytes.
 *
 * <p>Requests are served one at a time: calls from several threads wait for
 * each other. Make them on the thread of the first request, where the
 * library sets up the speech platform; a call from another thread answers
 * null. The library writes its temporary file "Temp.wav" beside the host
 * executable: processes started from one folder share it, and their
 * requests then wait for each other rather than mix. The WAV answer holds at
 * most 10,485,760 bytes (some 655 seconds of speech; a longer text answers
 * null), and an MP3 answer at most 1,048,578 bytes: an MP3 request for more
 * than about 260 seconds of speech answers with the WAV bytes.
 *
 * <p>A small command line speaks one text into a file:
 * {@code Quelmara OUTFILE FORMAT TEXT [VOICE]}.
 */
public final class Quelmara {
    static {
        System.loadLibrary("Quelmara");
    }

    /** Format code asking for the WAV file's bytes (as every code but 2 does). */
    public static final int FORMAT_WAV = 1;
    /** Format code asking for MP3 bytes (only the low 8 bits of a code count). */
    public static final int FORMAT_MP3 = 2;

    /** Exit status when nothing was spoken. */
    public static final int EXIT_NOTHING_SPOKEN = 1;
    /** Exit status when the arguments cannot be read. */
    public static final int EXIT_USAGE = 2;
    /** Exit status when the output file cannot be written. */
    public static final int EXIT_WRITE_FAILED = 3;

    /**
     * Speaks {@code text} with the installed voice described by {@code voice}
     * (trimmed; null, empty or blank selects the stock voice "Microsoft Sam";
     * an unknown name keeps the voice of the previous request). Returns the
     * bytes of a complete WAV file, or MP3 bytes when the low 8 bits of
     * {@code format} are 2 and the encoder is present, or null when nothing
     * was spoken. A null text speaks as an empty one; the text ends at its
     * first U+0000.
     */
    public native byte[] verlomi(String text, int format, String voice);

    /** True when {@code bytes} are a WAV file rather than MP3 frames. */
    static boolean isWave(byte[] bytes) {
        return bytes.length >= 4 && bytes[0] == 'R' && bytes[1] == 'I' && bytes[2] == 'F' && bytes[3] == 'F';
    }

    /** Runs the command line; returns the process's exit status. */
    static int run(String[] args, PrintStream out, PrintStream err) {
        if (args.length < 3 || args.length > 4) {
            err.println("usage: Quelmara OUTFILE FORMAT TEXT [VOICE]   (FORMAT 1: WAV, 2: MP3)");
            return EXIT_USAGE;
        }
        final int format;
        try {
            format = Integer.parseInt(args[1]);
        } catch (NumberFormatException e) {
            err.println("not a format code: " + args[1]);
            return EXIT_USAGE;
        }
        Path file = Paths.get(args[0]);
        byte[] speech = new Quelmara().verlomi(args[2], format, args.length == 4 ? args[3] : null);
        if (speech == null) {
            err.println("nothing was spoken");
            return EXIT_NOTHING_SPOKEN;
        }
        try {
            Files.write(file, speech);
        } catch (IOException e) {
            err.println("cannot write " + file + ": " + e.getMessage());
            return EXIT_WRITE_FAILED;
        }
        out.println("wrote " + speech.length + " bytes of " + (isWave(speech) ? "WAV" : "MP3") + " to " + file);
        return 0;
    }

    public static void main(String[] args) {
        System.exit(run(args, System.out, System.err));
    }
}
