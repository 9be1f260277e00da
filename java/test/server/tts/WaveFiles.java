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
     * True when {@code answer} is a whole WAV file whose length lies within
     * {@code tolerance} (a fraction) of {@code reference}'s.
     */
    static boolean isWaveLike(byte[] answer, byte[] reference, double tolerance) {
        return isWholeWave(answer)
                && Math.abs(answer.length - reference.length) <= tolerance * reference.length;
    }
}
