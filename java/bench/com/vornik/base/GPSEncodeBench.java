package com.vornik.base;

import java.util.Random;

/** Times GPSEncode.encode called from a Java loop, JNI crossing included. */
public final class GPSEncodeBench {
    private GPSEncodeBench() {
    }

    public static void main(String[] args) {
        final int positions = 1 << 16;
        final int calls = args.length > 0 ? Integer.parseInt(args[0]) : 20_000_000;
        Random random = new Random(42);
        double[] lon = new double[positions];
        double[] lat = new double[positions];
        for (int i = 0; i < positions; i++) {
            lon[i] = 72.5 + random.nextDouble() * 62.3;
            lat[i] = 18.1 + random.nextDouble() * 35.4;
        }
        double[] out = new double[2];
        double sink = 0;
        for (int round = 0; round < 2; round++) {  // the first round warms the JIT up
            long start = System.nanoTime();
            for (int i = 0; i < calls; i++) {
                GPSEncode.encode(lon[i & (positions - 1)], lat[i & (positions - 1)], out);
                sink += out[0];
            }
            long elapsed = System.nanoTime() - start;
            if (round == 1) {
                System.out.printf("encode from a Java loop: %.1f ns a call (%d calls)%n",
                        (double) elapsed / calls, calls);
            }
        }
        if (sink == 0) {
            System.out.println();
        }
    }
}
