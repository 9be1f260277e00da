package server.tts;

/** The MPEG audio frames of the MP3 answers of the speech library, for the tests. */
final class Mp3Frames {
    private Mp3Frames() {
    }

    /** The length of the MPEG audio Layer III frame at {@code at}, or -1. */
    static int frameLength(byte[] b, int at) {
        if (at + 4 > b.length || (b[at] & 0xFF) != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            return -1;
        }
        int version = (b[at + 1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
        int layer = (b[at + 1] >> 1) & 3; // 1: Layer III
        int bitrateIndex = (b[at + 2] >> 4) & 0xF;
        int rateIndex = (b[at + 2] >> 2) & 3;
        int padding = (b[at + 2] >> 1) & 1;
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            return -1;
        }
        int[] mpeg1 = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
        int[] mpeg2 = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
        int[][] rates = {{11025, 12000, 8000}, null, {22050, 24000, 16000}, {44100, 48000, 32000}};
        int kbps = version == 3 ? mpeg1[bitrateIndex] : mpeg2[bitrateIndex];
        int rate = rates[version][rateIndex];
        return (version == 3 ? 144 : 72) * kbps * 1000 / rate + padding;
    }

    /**
     * The number of frames in {@code mp3} when it is whole frames, nothing
     * before, between or after them; else -1.
     */
    static int count(byte[] mp3) {
        int frames = 0;
        int at = 0;
        while (mp3 != null && at < mp3.length) {
            int length = frameLength(mp3, at);
            if (length <= 0) {
                return -1;
            }
            at += length;
            ++frames;
        }
        return mp3 != null && at == mp3.length ? frames : -1;
    }
}
