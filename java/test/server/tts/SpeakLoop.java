package server.tts;

/**
 * A program for the tests of processes that share a host folder:
 * {@code SpeakLoop TEXT COUNT} speaks TEXT COUNT times and checks that every
 * answer is a whole WAV file of that text's speech, not another process's.
 * Prints the counts; exit status 0 when no answer was someone else's.
 */
public final class SpeakLoop {

    private SpeakLoop() {
    }

    public static void main(String[] args) {
        String text = args[0];
        int count = Integer.parseInt(args[1]);
        Quelmara quelmara = new Quelmara();
        byte[] reference = quelmara.verlomi(text, Quelmara.FORMAT_WAV, null);
        int spoken = 0;
        int failed = 0;
        int foreign = 0;
        for (int i = 0; i < count; ++i) {
            byte[] answer = quelmara.verlomi(text, Quelmara.FORMAT_WAV, null);
            if (answer == null) {
                ++failed;
            } else if (reference == null || !WaveFiles.isSameSpeech(answer, reference)) {
                ++foreign;
            } else {
                ++spoken;
            }
        }
        System.out.println("spoken " + spoken + " null " + failed + " foreign " + foreign);
        System.exit(reference != null && foreign == 0 ? 0 : 1);
    }
}
