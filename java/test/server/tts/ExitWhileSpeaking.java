package server.tts;

/**
 * A program for the test of exiting while a request runs:
 * {@code ExitWhileSpeaking MILLIS} lets a thread speak WAV and MP3 requests
 * without pause and calls System.exit(42) from the main thread after MILLIS.
 */
public final class ExitWhileSpeaking {
    /** The exit status the test expects. */
    static final int STATUS = 42;

    private ExitWhileSpeaking() {
    }

    public static void main(String[] args) throws InterruptedException {
        long millis = Long.parseLong(args[0]);
        Quelmara quelmara = new Quelmara();
        Thread speaker = new Thread(() -> {
            String text = "This sentence is spoken again and again until the process ends.";
            for (int i = 0;; ++i) {
                quelmara.verlomi(text, i % 2 == 0 ? Quelmara.FORMAT_WAV : Quelmara.FORMAT_MP3, null);
            }
        });
        speaker.setDaemon(true);
        speaker.start();
        Thread.sleep(millis);
        System.exit(STATUS);
    }
}
