package server.tts;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The speech library in the real JVM, run by the host executable jvmhost of
 * this build: "Temp.wav" lies beside it (system property quelmara.host.dir),
 * the encoder adapter is on the library search path, and lame (system
 * property quelmara.lame) decodes the MP3 answers. Every request runs on the
 * thread of the first one, which builds the engine.
 */
class QuelmaraTest {
    private static final Quelmara QUELMARA = new Quelmara();
    private static final int HEADER_BYTES = 46;
    private static final int BYTES_PER_SECOND = 16000;

    @BeforeAll
    static void buildTheEngineOnThisThread() {
        assertNotNull(QUELMARA.verlomi("ready", Quelmara.FORMAT_WAV, null));
    }

    private static int le16(byte[] b, int at) {
        return ByteBuffer.wrap(b, at, 2).order(ByteOrder.LITTLE_ENDIAN).getShort() & 0xFFFF;
    }

    private static long le32(byte[] b, int at) {
        return ByteBuffer.wrap(b, at, 4).order(ByteOrder.LITTLE_ENDIAN).getInt() & 0xFFFFFFFFL;
    }

    private static String tag(byte[] b, int at) {
        return new String(b, at, 4, StandardCharsets.US_ASCII);
    }

    /** Checks the header of an 8 kHz 16-bit mono WAV answer; its seconds of speech. */
    private static double waveSeconds(byte[] wave) {
        assertNotNull(wave);
        assertTrue(wave.length >= HEADER_BYTES, "length " + wave.length);
        assertEquals("RIFF", tag(wave, 0));
        assertEquals(wave.length - 8, le32(wave, 4));
        assertEquals("WAVE", tag(wave, 8));
        assertEquals("fmt ", tag(wave, 12));
        assertEquals(1, le16(wave, 20), "PCM");
        assertEquals(1, le16(wave, 22), "channels");
        assertEquals(8000, le32(wave, 24), "sample rate");
        assertEquals(BYTES_PER_SECOND, le32(wave, 28), "bytes per second");
        assertEquals(16, le16(wave, 34), "bits per sample");
        assertEquals("data", tag(wave, 38));
        assertEquals(wave.length - HEADER_BYTES, le32(wave, 42));
        return (wave.length - HEADER_BYTES) / (double) BYTES_PER_SECOND;
    }

    private static double secondsOf(String text, String voice) {
        return waveSeconds(QUELMARA.verlomi(text, Quelmara.FORMAT_WAV, voice));
    }

    /** Checks that {@code mp3} is whole MPEG audio frames, nothing before, between or after. */
    private static int countFrames(byte[] mp3) {
        assertNotNull(mp3);
        int frames = 0;
        int at = 0;
        while (at < mp3.length) {
            int length = Mp3Frames.frameLength(mp3, at);
            assertTrue(length > 0, "no frame at byte " + at + " of " + mp3.length);
            at += length;
            ++frames;
        }
        assertEquals(mp3.length, at, "the last frame ends with the array");
        return frames;
    }

    private static Path hostDirectory() {
        String dir = System.getProperty("quelmara.host.dir");
        assertNotNull(dir, "system property quelmara.host.dir");
        return Paths.get(dir);
    }

    @Test
    void wavAnswerIsTheWholeFileWithPlausibleDuration() throws IOException {
        byte[] wave = QUELMARA.verlomi("Hello world, this is a test of the speech service.", 1, null);
        double seconds = waveSeconds(wave);
        assertTrue(seconds > 1.0 && seconds < 10.0, seconds + " s");
        // The array holds exactly the bytes the engine read back.
        assertArrayEquals(Files.readAllBytes(hostDirectory().resolve("Temp.wav")), wave);
    }

    @Test
    void mp3AnswerIsFramesThatLameDecodes(@TempDir Path dir) throws Exception {
        String text = "Hello world, this is a test of the speech service.";
        double waveSeconds = secondsOf(text, null);
        byte[] mp3 = QUELMARA.verlomi(text, Quelmara.FORMAT_MP3, null);
        assertTrue(countFrames(mp3) > 10);
        assertEquals(8000, new int[] {11025, 12000, 8000}[(mp3[2] >> 2) & 3], "MPEG 2.5 at 8 kHz");

        String lame = System.getProperty("quelmara.lame", "");
        assumeTrue(!lame.isEmpty(), "lame not found");
        Path in = dir.resolve("speech.mp3");
        Path out = dir.resolve("speech.wav");
        Files.write(in, mp3);
        Process process = new ProcessBuilder(lame, "--decode", "--quiet", in.toString(), out.toString())
                .redirectErrorStream(true)
                .start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(process.waitFor(60, TimeUnit.SECONDS));
        assertEquals(0, process.exitValue(), output);
        double decodedSeconds = (Files.size(out) - 44) / (double) BYTES_PER_SECOND;
        assertEquals(waveSeconds, decodedSeconds, 0.3, "decoded duration");
    }

    @ParameterizedTest
    @ValueSource(ints = {0, 1, 3, 255, -1, 0x101})
    void everyFormatButTwoGivesWav(int format) {
        byte[] bytes = QUELMARA.verlomi("format", format, null);
        waveSeconds(bytes);
    }

    @ParameterizedTest
    @ValueSource(ints = {2, 258, -254})
    void lowEightBitsTwoGiveMp3(int format) {
        byte[] bytes = QUELMARA.verlomi("format", format, null);
        assertFalse(Quelmara.isWave(bytes));
        countFrames(bytes);
    }

    @Test
    void nullEmptyAndBlankVoicesSpeakWithTheStockVoice() {
        // espeak-ng varies the length by a few samples; the German voice
        // speaks these digits some ten per cent longer than the stock voice.
        String digits = "7654321";
        double stock = secondsOf(digits, "Microsoft Sam");
        double german = secondsOf(digits, "Deutsche Stimme");
        assertTrue(Math.abs(german - stock) > 0.06 * stock, stock + " s against " + german + " s");
        for (String voice : new String[] {null, "", "  \t ", " microsoft SAM "}) {
            secondsOf(digits, "Deutsche Stimme");
            assertEquals(stock, secondsOf(digits, voice), 0.02 * stock, "voice [" + voice + "]");
        }
    }

    @Test
    void unknownVoiceKeepsTheVoiceOfTheRequestBefore() {
        String digits = "7654321";
        double german = secondsOf(digits, "Deutsche Stimme");
        assertEquals(german, secondsOf(digits, "No Such Voice"), 0.02 * german);
    }

    @Test
    void nullTextBehavesAsEmptyText() {
        byte[] empty = QUELMARA.verlomi("", 1, null);
        assertEquals(0.0, waveSeconds(empty));
        assertArrayEquals(empty, QUELMARA.verlomi(null, 1, null));
        assertArrayEquals(QUELMARA.verlomi("", 2, null), QUELMARA.verlomi(null, 2, null));
    }

    @Test
    void textEndsAtTheFirstNul() {
        double hello = secondsOf("hello", null);
        assertEquals(hello, secondsOf("hello\u0000 and a much longer tail", null), 0.1 * hello);
        assertTrue(secondsOf("hello and a much longer tail", null) > 2 * hello);
    }

    @Test
    void charactersOutsideTheCodePageAreReplaced() {
        // Full-width letters have their ASCII forms as best fit; a character
        // with no fit at all becomes '?', which is not spoken.
        double hello = secondsOf("hello", null);
        assertEquals(hello, secondsOf("\uFF48\uFF45\uFF4C\uFF4C\uFF4F", null), 0.1 * hello);
        assertEquals(hello, secondsOf("hello \u4E2D", null), 0.1 * hello);
    }

    /**
     * A request from a thread without COM: the voice selection fails (its box
     * goes to standard error), the speech step cannot run either, and the
     * request answers null at once, leaving the engine usable.
     */
    @Test
    void failedSelectionOnAnotherThreadNeverBlocksAndAnswersNull() throws InterruptedException {
        byte[][] answer = {new byte[0]};
        Thread other = new Thread(() -> answer[0] = QUELMARA.verlomi("other thread", 1, "Microsoft Sam"));
        other.start();
        other.join(TimeUnit.SECONDS.toMillis(30));
        assertFalse(other.isAlive(), "the request still runs");
        assertNull(answer[0]);
        waveSeconds(QUELMARA.verlomi("this thread", 1, null));
    }

    @Test
    void commandLineWritesTheSpeechIntoAFile(@TempDir Path dir) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        ByteArrayOutputStream err = new ByteArrayOutputStream();
        PrintStream outStream = new PrintStream(out, true, StandardCharsets.UTF_8);
        PrintStream errStream = new PrintStream(err, true, StandardCharsets.UTF_8);
        Path wave = dir.resolve("a.wav");
        assertEquals(0, Quelmara.run(new String[] {wave.toString(), "1", "hello"}, outStream, errStream));
        waveSeconds(Files.readAllBytes(wave));
        Path mp3 = dir.resolve("a.mp3");
        assertEquals(0, Quelmara.run(new String[] {mp3.toString(), "2", "hello", "British English"},
                outStream, errStream));
        countFrames(Files.readAllBytes(mp3));
        assertTrue(out.toString(StandardCharsets.UTF_8).contains("of MP3 to " + mp3));

        for (String[] args : Arrays.asList(new String[] {"x"}, new String[] {"x", "wav", "hello"},
                new String[] {"x", "1", "t", "v", "extra"})) {
            assertEquals(Quelmara.EXIT_USAGE, Quelmara.run(args, outStream, errStream), String.join(" ", args));
        }
        assertEquals(Quelmara.EXIT_WRITE_FAILED,
                Quelmara.run(new String[] {dir.resolve("no/such/dir/a.wav").toString(), "1", "hi"}, outStream,
                        errStream));
    }
}
