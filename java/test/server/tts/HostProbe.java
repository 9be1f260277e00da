package server.tts;

/**
 * A program for the test of jvmhost's exit status: "exit N" calls
 * System.exit(N), "throw" ends main with an exception, anything else returns.
 */
public final class HostProbe {
    private HostProbe() {
    }

    public static void main(String[] args) {
        if (args.length == 2 && args[0].equals("exit")) {
            System.exit(Integer.parseInt(args[1]));
        }
        if (args.length == 1 && args[0].equals("throw")) {
            throw new IllegalStateException("thrown by HostProbe");
        }
    }
}
