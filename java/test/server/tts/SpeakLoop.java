package server.tts;

/**
 * A program for the tests of processes that share a host folder:
 * {@code SpeakLoop TEXT COUNT [mp3]} speaks TEXT COUNT times, as WAV or as
 * MP3, and checks that every answer is whole and of that text's speech, not
 * another process's: a WAV answer (also the answer of an MP3 request whose
 * MP3 step failed) as long as the first WAV answer, an MP3 answer whole
 * frames as many as the first MP3 answer's. Prints the counts; exit status
 * 0 when no answer was someone else's or broken, 1 when one was, 2 when
 * there was no whole first answer to compare with.
 */
public final class SpeakLoop {
    /** Attempts at the first answers, which another process may make fail. */
    private static final int REFERENCE_ATTEMPTS = 100;

    /** Frames by which the MP3 of one text may vary (WaveFiles.LENGTH_VARIATION and LAME's padding). */
    private static final int FRAME_VARIATION = 2;

    private SpeakLoop() {
    }

    /** The first answer to {@code text} in {@code format} that is whole, or null. */
    private static byte[] reference(Quelmara quelmara, String text, int format) throws InterruptedException {
        for (int i = 0; i < REFERENCE_ATTEMPTS; ++i) {
            byte[] answer = quelmara.verlomi(text, format, null);
            if (format == Quelmara.FORMAT_MP3 ? Mp3Frames.count(answer) > 0 : WaveFiles.isWholeWave(answer)) {
                return answer;
            }
            Thread.sleep(10);
        }
        return null;
    }

    public static void main(String[] args) throws InterruptedException {
        String text = args[0];
        int count = Integer.parseInt(args[1]);
        boolean mp3 = args.length > 2 && args[2].equals("mp3");
        Quelmara quelmara = new Quelmara();
        byte[] reference = reference(quelmara, text, Quelmara.FORMAT_WAV);
        int referenceFrames = mp3 ? Mp3Frames.count(reference(quelmara, text, Quelmara.FORMAT_MP3)) : 0;
        if (reference == null || (mp3 && referenceFrames <= 0)) {
            System.out.println("no whole first answer");
            System.exit(2);
        }
        int spoken = 0;
        int failed = 0;
        int foreign = 0;
        for (int i = 0; i < count; ++i) {
            byte[] answer = quelmara.verlomi(text, mp3 ? Quelmara.FORMAT_MP3 : Quelmara.FORMAT_WAV, null);
            if (answer == null) {
                ++failed;
            } else if (WaveFiles.isSameSpeech(answer, reference)) {
                ++spoken;
            } else if (mp3 && Math.abs(Mp3Frames.count(answer) - referenceFrames) <= FRAME_VARIATION) {
                ++spoken;
            } else {
                ++foreign;
            }
        }
        System.out.println("spoken " + spoken + " null " + failed + " foreign " + foreign);
        System.exit(foreign == 0 ? 0 : 1);
    }
}
