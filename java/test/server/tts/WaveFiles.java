package server.tts;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;

/** Checks of the WAV answers of the speech library, for the tests. */
final class WaveFiles {
    /** Bytes of the header before the samples. */
    static final int HEADER_BYTES = 46;

    private WaveFiles() {
    }

    private static long le32(byte[] b, int at) {
        return ByteBuffer.wrap(b, at, 4).order(ByteOrder.LITTLE_ENDIAN).getInt() & 0xFFFFFFFFL;
    }

    private static int le16(byte[] b, int at) {
        return ByteBuffer.wrap(b, at, 2).order(ByteOrder.LITTLE_ENDIAN).getShort() & 0xFFFF;
    }

    private static boolean tagAt(byte[] b, int at, String tag) {
        return new String(b, at, 4, StandardCharsets.US_ASCII).equals(tag);
    }

    /**
     * True when {@code wave} is a complete 8 kHz 16-bit mono WAV file with
     * the 46-byte header: both sizes in the header match its length.
     */
    static boolean isWholeWave(byte[] wave) {
        return wave != null && wave.length >= HEADER_BYTES && tagAt(wave, 0, "RIFF")
                && le32(wave, 4) == wave.length - 8 && tagAt(wave, 8, "WAVE") && tagAt(wave, 12, "fmt ")
                && le16(wave, 22) == 1 && le32(wave, 24) == 8000 && le16(wave, 34) == 16
                && tagAt(wave, 38, "data") && le32(wave, 42) == wave.length - HEADER_BYTES;
    }

    /**
     * Bytes by which the speech of one text may vary from one request to
     * the next: espeak-ng starts its phonemes on its own pitch cycle, which
     * carries over from request to request, so a text may come out a pitch
     * period or two longer or shorter (25 ms here).
     */
    static final int LENGTH_VARIATION = 400;

    /**
     * True when {@code answer} is a whole WAV file of the speech that
     * {@code reference} holds: its length lies within LENGTH_VARIATION bytes
     * or 1 % of the reference's, whichever is more.
     */
    static boolean isSameSpeech(byte[] answer, byte[] reference) {
        return isWholeWave(answer) && Math.abs(answer.length - reference.length)
                <= Math.max(LENGTH_VARIATION, 0.01 * reference.length);
    }
}
