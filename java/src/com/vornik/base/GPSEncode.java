package com.vornik.base;

import java.io.PrintStream;

/**
 * Moves GPS positions onto the offset map grid and back through the native
 * library Kandrel. A small command line shows one conversion:
 * {@code encode LON LAT} or {@code decode LON LAT}.
 */
public final class GPSEncode {
    static {
        System.loadLibrary("Kandrel");
    }

    /** Exit status when a position has no grid point. */
    public static final int EXIT_NO_GRID_POINT = 1;
    /** Exit status when the arguments cannot be read. */
    public static final int EXIT_USAGE = 2;

    private GPSEncode() {
    }

    /**
     * Adds the offset of the grid point nearest to (lon, lat). On success
     * stores the longitude in out[0], the latitude in out[1] and returns
     * true; returns false and leaves out untouched when the position has no
     * grid point, or when out is null.
     */
    public static native boolean encode(double lon, double lat, double[] out);

    /** Subtracts the offset of the grid point nearest to (lon, lat); as encode. */
    public static native boolean decode(double lon, double lat, double[] out);

    /** Runs the command line; returns the process's exit status. */
    static int run(String[] args, PrintStream out, PrintStream err) {
        if (args.length != 3 || !(args[0].equals("encode") || args[0].equals("decode"))) {
            err.println("usage: GPSEncode encode|decode LON LAT");
            return EXIT_USAGE;
        }
        final double lon;
        final double lat;
        try {
            lon = Double.parseDouble(args[1]);
            lat = Double.parseDouble(args[2]);
        } catch (NumberFormatException e) {
            err.println("not a number: " + e.getMessage());
            return EXIT_USAGE;
        }
        double[] result = new double[2];
        boolean converted = args[0].equals("encode") ? encode(lon, lat, result) : decode(lon, lat, result);
        if (!converted) {
            err.println("no grid point for " + lon + " " + lat);
            return EXIT_NO_GRID_POINT;
        }
        out.println(result[0] + " " + result[1]);
        return 0;
    }

    public static void main(String[] args) {
        System.exit(run(args, System.out, System.err));
    }
}
