package server.tts;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

/**
 * A program for the test of two copies of the library in one process, as two
 * applications of one server each bundle it: {@code TwoLibraryCopies EXIT
 * LIBRARY...} loads the class Quelmara once per library file, each through a
 * class loader of its own that binds its native methods to that file, lets
 * the copies speak at the same time in two voices, each on a thread of its
 * own, and then ends with System.exit(0) when EXIT is "exit", or by
 * returning from main when it is "return".
 */
public final class TwoLibraryCopies {
    private TwoLibraryCopies() {
    }

    /** Loads the classes of this class path, and its native library from one file only. */
    private static final class CopyLoader extends URLClassLoader {
        private final String library;

        CopyLoader(URL[] classPath, String library) {
            // Not delegating to the application's loader: the class Quelmara
            // of this loader is its own.
            super(classPath, ClassLoader.getPlatformClassLoader());
            this.library = library;
        }

        @Override
        protected String findLibrary(String name) {
            return "Quelmara".equals(name) ? library : null;
        }
    }

    /**
     * True when {@code bytes} start as a WAV file does (not Quelmara.isWave:
     * that class of this loader would load the library a third time).
     */
    private static boolean isWave(byte[] bytes) {
        return bytes.length > 44 && bytes[0] == 'R' && bytes[1] == 'I' && bytes[2] == 'F' && bytes[3] == 'F';
    }

    /** Speaks three requests with one copy, on the calling thread, and reports each. */
    private static void speakWith(int number, Object copy, Method verlomi) {
        String[] voices = {null, "Deutsche Stimme", null};
        for (String voice : voices) {
            String answer;
            try {
                byte[] speech = (byte[]) verlomi.invoke(copy, "Copy " + number + " speaks.", Quelmara.FORMAT_WAV, voice);
                answer = speech == null ? "nothing" : isWave(speech) ? speech.length + " bytes" : "no WAV";
            } catch (ReflectiveOperationException e) {
                answer = "nothing: " + e;
            }
            System.out.println("copy " + number + " spoke " + answer);
        }
    }

    public static void main(String[] args) throws Exception {
        List<URL> classPath = new ArrayList<>();
        for (String entry : System.getProperty("java.class.path").split(File.pathSeparator)) {
            classPath.add(new File(entry).toURI().toURL());
        }
        // Each copy speaks on a thread of its own, both at the same time: only
        // the lock on their shared "Temp.wav" keeps them apart.
        List<Thread> speakers = new ArrayList<>();
        for (int i = 1; i < args.length; ++i) {
            Class<?> quelmara = Class.forName("server.tts.Quelmara", true,
                    new CopyLoader(classPath.toArray(new URL[0]), args[i]));
            Object copy = quelmara.getConstructor().newInstance();
            Method verlomi = quelmara.getMethod("verlomi", String.class, int.class, String.class);
            int number = i;
            speakers.add(new Thread(() -> speakWith(number, copy, verlomi)));
        }
        for (Thread speaker : speakers) {
            speaker.start();
        }
        for (Thread speaker : speakers) {
            speaker.join();
        }
        System.out.println("exiting");
        System.out.flush();
        if ("exit".equals(args[0])) {
            System.exit(0);
        }
    }
}
