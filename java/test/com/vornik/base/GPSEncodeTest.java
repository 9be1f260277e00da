package com.vornik.base;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

class GPSEncodeTest {
    private static final double SENTINEL = -12345.0;

    private static double[] sentinels(int length) {
        double[] out = new double[length];
        java.util.Arrays.fill(out, SENTINEL);
        return out;
    }

    @Test
    void successWritesElementsZeroAndOne() {
        double[] out = sentinels(3);
        assertTrue(GPSEncode.encode(84.2, 41.1, out));
        assertArrayEquals(new double[] {84.20269, 41.10105, SENTINEL}, out);
        assertTrue(GPSEncode.decode(119.50595, 39.00098, out));
        assertArrayEquals(new double[] {119.5, 39.0, SENTINEL}, out);
    }

    @ParameterizedTest
    @CsvSource({"134.9, 18.0", "134.9, 53.6", "72.44, 30.0", "6626.1, 18.0", "NaN, 30.0", "100.0, Infinity"})
    void failureLeavesTheArrayUntouched(double lon, double lat) {
        double[] out = sentinels(2);
        assertFalse(GPSEncode.encode(lon, lat, out));
        assertFalse(GPSEncode.decode(lon, lat, out));
        assertArrayEquals(sentinels(2), out);
        // A failed conversion makes no JNI call, so any array will do.
        assertFalse(GPSEncode.encode(lon, lat, null));
        assertFalse(GPSEncode.encode(lon, lat, new double[0]));
    }

    @Test
    void nullArrayAfterAConversionReportsFalse() {
        assertFalse(GPSEncode.encode(84.2, 41.1, null));
        assertFalse(GPSEncode.decode(84.2, 41.1, null));
    }

    @Test
    void emptyArrayRaisesOutOfBoundsOnTheFirstWrite() {
        assertThrows(ArrayIndexOutOfBoundsException.class, () -> GPSEncode.encode(84.2, 41.1, new double[0]));
        assertThrows(ArrayIndexOutOfBoundsException.class, () -> GPSEncode.decode(84.2, 41.1, new double[0]));
    }

    @Test
    void oneElementArrayGetsTheLongitudeThenRaises() {
        double[] out = sentinels(1);
        assertThrows(ArrayIndexOutOfBoundsException.class, () -> GPSEncode.encode(84.2, 41.1, out));
        assertEquals(84.20269, out[0]);
    }

    private static int runCli(StringBuilder stdout, String... args) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        ByteArrayOutputStream err = new ByteArrayOutputStream();
        int status = GPSEncode.run(args, new PrintStream(out, true, StandardCharsets.UTF_8),
                new PrintStream(err, true, StandardCharsets.UTF_8));
        stdout.append(out.toString(StandardCharsets.UTF_8));
        return status;
    }

    @Test
    void commandLinePrintsTheConvertedPosition() {
        StringBuilder out = new StringBuilder();
        assertEquals(0, runCli(out, "encode", "84.2", "41.1"));
        assertEquals("84.20269 41.10105", out.toString().trim());
    }

    @ParameterizedTest
    @CsvSource({"1, encode, 134.9, 18.0", "2, encode, east, 18.0", "2, decode, 1.0, ''", "2, round, 1.0, 2.0"})
    void commandLineReportsFailuresWithAnExitStatus(int status, String verb, String lon, String lat) {
        assertEquals(status, runCli(new StringBuilder(), verb, lon, lat));
    }
}
