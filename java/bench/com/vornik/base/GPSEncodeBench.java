package com.vornik.base;

import java.util.Arrays;
import java.util.Random;

/**
 * Times GPSEncode.encode called from a Java loop, JNI crossing included,
 * against the same conversions made by a native loop in this JVM (the
 * library kandrel_jni_bench calling the exported encode), on random
 * positions and along a vehicle track. The two loops run in interleaved
 * rounds; each figure is the median over the rounds, and the JNI cost per
 * call is the median of the rounds' differences between the loops.
 *
 * <p>Usage: {@code GPSEncodeBench [random|track|both] [ROUNDS]}
 */
public final class GPSEncodeBench {
    private static final int POSITIONS = 1 << 16;   // positions per workload
    private static final int WARM_UP_ROUNDS = 2;    // rounds that only warm the JIT up
    private static final int DEFAULT_ROUNDS = 9;    // measured rounds
    private static final long TARGET_JNI_NS = 90;   // JNI cost per call, at most

    private GPSEncodeBench() {
    }

    /** The Java loop's conversions, made by a native caller; returns the longitudes' sum. */
    private static native double nativeEncodeLoop(double[] lon, double[] lat, int calls);

    /** One workload: its positions and the calls per loop and round. */
    private static final class Workload {
        final String name;
        final double[] lon = new double[POSITIONS];
        final double[] lat = new double[POSITIONS];
        final int calls;
        final double[] javaNs;
        final double[] nativeNs;

        Workload(String name, int calls, int rounds) {
            this.name = name;
            this.calls = calls;
            this.javaNs = new double[rounds];
            this.nativeNs = new double[rounds];
        }
    }

    /** Uniformly over the grid's rectangle, away from its absent corners. */
    private static Workload random(int rounds) {
        Workload w = new Workload("random", 200_000, rounds);
        Random random = new Random(42);
        for (int i = 0; i < POSITIONS; i++) {
            w.lon[i] = 72.5 + random.nextDouble() * 62.3;
            w.lat[i] = 18.1 + random.nextDouble() * 35.4;
        }
        return w;
    }

    /** A vehicle at about 60 km/h with one fix a second, turning slowly. */
    private static Workload track(int rounds) {
        Workload w = new Workload("track", 2_000_000, rounds);
        Random random = new Random(7);
        double lon = 116.3;
        double lat = 39.9;
        double heading = 0.3;
        final double step = 0.00015;  // degrees a second
        for (int i = 0; i < POSITIONS; i++) {
            heading += random.nextGaussian() * 0.05;
            lon += step * Math.cos(heading);
            lat += step * Math.sin(heading);
            w.lon[i] = lon;
            w.lat[i] = lat;
        }
        return w;
    }

    private static double sink;  // sums end here, so the loops cannot be dropped

    private static double javaLoop(Workload w) {
        double[] out = new double[2];
        double sum = 0;
        long start = System.nanoTime();
        for (int i = 0; i < w.calls; i++) {
            GPSEncode.encode(w.lon[i & (POSITIONS - 1)], w.lat[i & (POSITIONS - 1)], out);
            sum += out[0];
        }
        long elapsed = System.nanoTime() - start;
        sink += sum;
        return (double) elapsed / w.calls;
    }

    private static double nativeLoop(Workload w) {
        long start = System.nanoTime();
        sink += nativeEncodeLoop(w.lon, w.lat, w.calls);
        long elapsed = System.nanoTime() - start;
        return (double) elapsed / w.calls;
    }

    private static double median(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        int n = sorted.length;
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    private static double medianDifference(double[] a, double[] b) {
        double[] differences = new double[a.length];
        for (int i = 0; i < a.length; i++) {
            differences[i] = a[i] - b[i];
        }
        return median(differences);
    }

    public static void main(String[] args) {
        String mode = args.length > 0 ? args[0] : "both";
        int rounds = args.length > 1 ? Integer.parseInt(args[1]) : DEFAULT_ROUNDS;
        if (!(mode.equals("random") || mode.equals("track") || mode.equals("both")) || rounds < 1) {
            System.err.println("usage: GPSEncodeBench [random|track|both] [ROUNDS]");
            System.exit(2);
        }
        // GPSEncode loads Kandrel; the native loop's library uses that one.
        GPSEncode.encode(84.2, 41.1, new double[2]);
        System.loadLibrary("kandrel_jni_bench");

        Workload[] workloads = mode.equals("random") ? new Workload[] {random(rounds)}
                : mode.equals("track") ? new Workload[] {track(rounds)}
                : new Workload[] {random(rounds), track(rounds)};
        for (int round = -WARM_UP_ROUNDS; round < rounds; round++) {
            for (Workload w : workloads) {
                // Which loop goes first alternates from round to round.
                boolean javaFirst = (round & 1) == 0;
                double first = javaFirst ? javaLoop(w) : nativeLoop(w);
                double second = javaFirst ? nativeLoop(w) : javaLoop(w);
                if (round >= 0) {
                    w.javaNs[round] = javaFirst ? first : second;
                    w.nativeNs[round] = javaFirst ? second : first;
                }
            }
        }

        System.out.printf("GPSEncodeBench: %d rounds after %d to warm up, medians, ns a call%n", rounds,
                WARM_UP_ROUNDS);
        for (Workload w : workloads) {
            double jni = medianDifference(w.javaNs, w.nativeNs);
            System.out.printf("  %-7s Java loop %7.1f   native loop %7.1f   JNI cost %6.1f (target at most %d)%n",
                    w.name, median(w.javaNs), median(w.nativeNs), jni, TARGET_JNI_NS);
        }
        if (sink == 0) {
            System.out.println();
        }
    }
}
