package server.tts;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import org.junit.jupiter.api.Test;

/**
 * Requests from several Java threads at once, as a server makes them: the
 * library serves them one after another. Threads other than the first have
 * no COM and answer null; the first thread's answers stay whole and of their
 * own text, and the process stays alive.
 */
class ConcurrentRequestsTest {
    private static final Quelmara QUELMARA = new Quelmara();
    // Texts whose speech differs in length by far more than the speech of
    // one text varies.
    private static final String[] TEXTS = {
        "one", "one two three four", "one two three four five six seven eight nine",
    };
    private static final long MILLIS = 3000;

    @Test
    void eightThreadsAndTheFirstOneOverlap() throws InterruptedException {
        byte[][] alone = new byte[TEXTS.length][];
        for (int i = 0; i < TEXTS.length; ++i) {
            alone[i] = QUELMARA.verlomi(TEXTS[i], Quelmara.FORMAT_WAV, null);
            assertTrue(WaveFiles.isWholeWave(alone[i]), TEXTS[i]);
        }
        long until = System.currentTimeMillis() + MILLIS;
        AtomicInteger requested = new AtomicInteger();
        AtomicInteger answered = new AtomicInteger();
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < 8; ++t) {
            final int first = t;
            Thread thread = new Thread(() -> {
                for (int i = first; System.currentTimeMillis() < until; ++i) {
                    int text = i % TEXTS.length;
                    byte[] answer = QUELMARA.verlomi(TEXTS[text], i % 2 == 0 ? 1 : 2, "Microsoft Sam");
                    requested.incrementAndGet();
                    if (answer != null) {
                        answered.incrementAndGet();
                    }
                }
            });
            threads.add(thread);
            thread.start();
        }
        int spoken = 0;
        int wrongHere = 0;
        for (int i = 0; System.currentTimeMillis() < until; ++i) {
            int text = i % TEXTS.length;
            byte[] answer = QUELMARA.verlomi(TEXTS[text], Quelmara.FORMAT_WAV, null);
            if (!WaveFiles.isSameSpeech(answer, alone[text])) {
                ++wrongHere;
            }
            ++spoken;
        }
        for (Thread thread : threads) {
            thread.join(60_000);
            assertFalse(thread.isAlive(), "a request still runs");
        }
        assertEquals(0, wrongHere, "wrong answers of " + spoken + " on the first thread");
        assertTrue(spoken > 10, spoken + " requests");
        assertTrue(requested.get() > 0, "no request on the other threads");
        assertEquals(0, answered.get(), "answers of " + requested.get() + " requests on the other threads");
    }
}
