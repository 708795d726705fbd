#!/usr/bin/env python3
"""Writes the seed corpora in corpus/<target>/ from the rows of the unit test tables.

Run once from the repository root or from fuzz/; the files are committed. Each seed is encoded
the way its fuzzer decodes its input (see the comments at the top of each fuzz_*.cpp).
"""
import hashlib
import math
import pathlib
import shutil
import struct

HERE = pathlib.Path(__file__).resolve().parent


def extended(x):
    """The 10 little-endian bytes of the x87 extended number nearest to the float x."""
    sign = 0x8000 if math.copysign(1.0, x) < 0 else 0
    if math.isnan(x):
        return (0xC000000000000000).to_bytes(8, "little") + (0x7FFF).to_bytes(2, "little")
    if math.isinf(x):
        return (1 << 63).to_bytes(8, "little") + (sign | 0x7FFF).to_bytes(2, "little")
    if x == 0:
        return bytes(8) + sign.to_bytes(2, "little")
    fraction, exponent = math.frexp(abs(x))
    mantissa = int(fraction * 2**64)
    return mantissa.to_bytes(8, "little") + (sign | (exponent - 1 + 16383)).to_bytes(2, "little")


def write(target, seeds):
    directory = HERE / "corpus" / target
    shutil.rmtree(directory, ignore_errors=True)
    directory.mkdir(parents=True)
    for seed in seeds:
        (directory / hashlib.sha1(seed).hexdigest()[:16]).write_bytes(seed)


# Time parser: a settings byte (time separator | decimal separator << 2 | designators << 4,
# and 0x80 for a colon as the decimal separator), then the text.
COLON_POINT, COLON_COMMA, FINNISH, SAME, HOURS, COLON_DECIMAL = 0x00, 0x04, 0x05, 0x01, 0x0A, 0x81
LETTERS, SWAPPED, NO_DESIGNATORS, GERMAN, GREEK, ACCENTED, BROKEN = (
    0x10, 0x20, 0x30, 0x44, 0x54, 0x64, 0x74)
DURATIONS = [
    "01:30", "1:30", "1:30:00", "  1 : 30  ", "1 :30 :00", "5", "0:5", "00:01:30", "00:00:00",
    "23:59:59", "1:30 PM", "1:30pm", "PM 1:30", "pM1:30", "12:15 AM", "12:15 PM", "11:59:59 pm",
    "  am  12  ", "0001:0030", "1:00000000059", "0:0:0999", "1:1000", "1:10000", "0:30 AM",
    "13:00 PM", "0 pm", "PM 1:30 PM", "1:30 PM AM", "24:00", "0:60", "0:0:60", "1h30", ":30",
    "1:", "1:30:", "1::30", "1:30:00:00", "1 30", "+1:30", "1:30 P", "1:30 PMs", "\t1:30",
    "1:\t30", "1:30\t", "", "   ", "PM", "1:30\0", "\x001:30", "1\0:30", b"\xFF",
]
TIME_SEEDS = [(s, t) for s in (COLON_POINT, COLON_COMMA) for t in DURATIONS] + [
    (COLON_POINT, "1.30"), (COLON_POINT, "0:00:01.5"), (COLON_POINT, "1:30 . 250"),
    (COLON_POINT, "23:59:59.999"), (COLON_POINT, "1:30.5 PM"), (COLON_POINT, "1.0000000999"),
    (COLON_POINT, "0.1000"), (COLON_POINT, "1."), (COLON_POINT, "1.30:00"), (COLON_POINT, "1,30"),
    (COLON_COMMA, "1,30"), (COLON_COMMA, "0:00:01,5"), (COLON_COMMA, "1:30,"),
    (LETTERS, "1:30 a"), (LETTERS, "1:30 P"), (LETTERS, "p1:30"), (LETTERS, "1:30 AM"),
    (SWAPPED, "1:30 pm"), (SWAPPED, "1:30 am"), (NO_DESIGNATORS, "13:00"),
    (NO_DESIGNATORS, "1:30 PM"), (GERMAN, "1:30 nachm."), (GERMAN, "NACHM. 1:30"),
    (GERMAN, "11 Vorm."), (GERMAN, "1:30 vorm"), (GREEK, "1:30 μ.μ."), (GREEK, "1:30 Μ.Μ."),
    (GREEK, "Π.Μ. 12:15"), (GREEK, "13:00 μ.μ."), (GREEK, "1:30 μ.μ".encode() + b"\xCE"), (ACCENTED, "1 É"),
    (ACCENTED, "1 Ü"), (ACCENTED, b"1 \xC3"), (ACCENTED, "1 €"), (BROKEN, b"1 \xC3"),
    (BROKEN, b"1 \xFF\xFE"), (BROKEN, b"1 \xFE\xFF"), (HOURS, "1h30"), (HOURS, "1 h 30 h 15"),
    (HOURS, "0h0h1?5"), (HOURS, "1?5"), (FINNISH, "1.30"), (FINNISH, "1.30.15,250"),
    (SAME, "1.30"), (SAME, "1.30.15.5"), (SAME, "1.30.15.5.5"),
    (FINNISH, "00:00:00"), (FINNISH, "01:30"), (FINNISH, "1:30:15,250"), (FINNISH, "1.30:00"),
    (FINNISH, "1:30.00"), (FINNISH, "1:30 PM"), (HOURS, "1:30"), (HOURS, "1h30:00"),
    (SAME, "1:30.5"), (SAME, "1:30.15.5"), (COLON_DECIMAL, "1:30"), (COLON_DECIMAL, "1.30:5"),
    (COLON_DECIMAL, "1:30:00"),
]


def text_bytes(text):
    """Texts are written as UTF-8; the ones that must not be valid UTF-8 are given as bytes."""
    return text if isinstance(text, bytes) else text.encode()


write("fuzz_time_parser", [bytes([s]) + text_bytes(t) for s, t in TIME_SEEDS])

# Mask formatter: 10 bytes of value, the decimal and the thousands separator, the mask.
FORMATS = [
    ("0.00;(0.00);'zero'", 1.5), ("0.00;(0.00);'zero'", -1.5), ("0.00;(0.00);'zero'", 0.0),
    ("0.00;(0.00);'zero'", -0.001), ("0.00;;'zero'", -1.5), ("0.00;", -2.0), ("#;#;", 0.0),
    (";0.00", 1.5), (";0.00", -1.5), (";;;;", 2.5), ("0;1;2;3", 0.0), ("'a;b'0;x", -5.0),
    ("0\"q;\";n", -3.0), ("'USD '0.00", -1.5), ("'abc 0", 5.0), ("0'.00'", 1.5),
    ("0 \"E+00\"", 1234.0), ("0E", 12.0), ("0e5", 3.0), ("0.0E", 1.25), ("[0]x", 7.0),
    ("0.0.0", 1.25), ("abc", -5.0), ("0''0", 12.0), ("0.00", 0.005), ("0.00", 0.0049999),
    ("0.0", 0.95), ("0.0", 9.96), ("#", 12345.0), ("00000", 42.0), ("##00.##", 5.0),
    ("#0#", 5.0), ("#.00", 0.5), ("0.0000", 0.0012), ("00.##0", 1.5), ("0.#0#", 1.0),
    ("0.00", 123456789012345678.9), ("0", 999999999999999999.25), ("0.00", 1e25),
    ("0.00E+00", 1e25), ("0.0000000000000000000000", 0.1), ("0.000000000000000000000#", 1.5e-20),
    ("0.00", 2.675), ("#,##0.00", 1234567.891), ("0000000,", 5.0), ("0,0", 1234567.0),
    ("#,###", 1000.0), ("#,##0.00", -9876543.21), ("0','0", 1234.0), ("0.0#", 0.004),
    ("0.0#", 0.0004), ("#.##", 0.004), ("0.0#;;0.####", 0.004), ("0.00;;0.#E+0", 0.004),
    ("0.00", 5e-324), ("0.00E+00", 1234.5), ("0.00e-00", 1234.5), ("0.00E-0", 0.00012),
    ("0E+0", 0.0), ("00.0E+0000000", 12345.0), ("#.##E+00", 1.5), ("0.0E+", 12345.0),
    ("0.00E+00", 9.999), ("0.00E+00", 1e-100), (".00E+00", 1234.5), ("0E+00", -2.5),
    ("0,000.0E+00", 12345678.0), ("0.0e+0", 0.5), ("0.0E+0;(0.0E+0)", -0.5), ("", 123456789012345.0),
    ("", 999999999999999.5), ("", 1234567890123456.0), ("", 0.0001), ("", 0.00009999),
    ("", 1e100), ("", -1e-100), ("", 2.0 / 3), ("", -0.0), ("0.00", math.inf), ("0;(0)", -math.inf),
    ("'x'", math.nan), ("0.00;(0.00);z", -math.nan), ("0.00", 0.125), ("0", -2.5),
    ("0.00' Euros'", 1.0), ("#,##0,00", 1234.5),
]
SEPARATORS = [b", ", b".,", b"?~"]
write("fuzz_format_float",
      [extended(v) + SEPARATORS[i % 3] + m.encode() for i, (m, v) in enumerate(FORMATS)])

# StripToNumber: a byte (base set << 3 | count of extra members), the members, the text.
PLAIN, DIGITS, NOTHING, EXPONENT = 0, 1, 2, 3
STRIPS = [(PLAIN, b"", t.encode()) for t in [
    "1,5E-3", "E5", "xE5", "12-", "1e5", "+5", "5E+-2", "1E5-", "-", "", "1 234,50€", "-1,50",
    "(1,50)", "1,23E+03", "-INF%", "NAN"]] + [
    (DIGITS, b", ", "1 234,50€".encode()), (DIGITS, b",", "-1,50-".encode()),
    (NOTHING, b"", b"E+-E"), (EXPONENT, b"", b"-E5-+"), (DIGITS, b"\xe2\x82\xac", "1€2".encode()),
]
write("fuzz_strip_to_number", [bytes([base << 3 | len(extra)]) + extra + text
                               for base, extra, text in STRIPS])

# Numeric label: separators byte (decimal | thousands << 4), currency byte, then operations.
SET_MASK, SET_LISTED_MASK, SET_DECIMALS, SET_VALUE, SET_LISTED_VALUE, SET_TYPE = range(6)
SET_ROUNDING, UNFORMAT, CONVERT, CHANGE_SETTINGS = range(6, 10)
COMMA_SPACE_EURO, FULL_STOP_COMMA = (0x41, 1), (0x10, 0)


def mask_op(mask):
    data = mask.encode()
    return bytes([SET_MASK, len(data)]) + data


def value_op(v):
    return bytes([SET_VALUE]) + extended(v)


LABEL_TABLE = [
    ("0.00", 0, 0.125), ("0.00", 0, -0.125), ("0.00", 0, -0.001), ("0.00", 0, 1234.5),
    ("0", 0, 2.5), ("0", 0, -2.5), ("0.00", 2, 0.5), ("0.00", 1, 1.5), ("0.00", 0, 1e18),
    ("0.00", 0, 1.5e20), ("0.00", 0, math.inf), ("0.00", 2, -math.inf), ("", 0, 0.1),
    ("", 0, 1 / 3), ("", 0, -0.0001), ("", 0, 0.00001), ("", 0, 1e15), ("#", 0, 0.0),
    ("#.##", 0, 0.0), ("0.0#", 0, 0.004), ("0.0#", 0, 0.0004), ("0.0#", 0, 0.05), ("0.##", 0, 1),
    ("0.00e+00", 0, 1234.5), ("0.00E-00", 0, 0.00012), ("0.00E+00", 0, 0.0),
    ("0.00;(0.00)", 0, -1.5), ("0.00;(0.00)", 0, 1.5), ("#,##0.00", 0, 1234.5),
    ("0.00' euros'", 0, 1.0),
]
LABEL_SEEDS = []
for settings in (COMMA_SPACE_EURO, FULL_STOP_COMMA):
    head = bytes(settings)
    for mask, kind, v in LABEL_TABLE:
        LABEL_SEEDS.append(head + mask_op(mask) + bytes([SET_TYPE, kind]) + value_op(v) +
                           bytes([CONVERT, UNFORMAT, CONVERT]))
    LABEL_SEEDS += [
        head + bytes([SET_DECIMALS, 3, CONVERT]),
        head + bytes([SET_DECIMALS, 25, SET_DECIMALS, 18]),
        head + mask_op("0.00E+00") + bytes([SET_DECIMALS, 3]),
        head + mask_op("0") + bytes([SET_DECIMALS, 5, SET_LISTED_MASK, 1]),
        head + mask_op("0.00' F'") + bytes([SET_DECIMALS, 3]),
        head + mask_op("0,00") + value_op(1.14) + value_op(1234.5),
        head + value_op(-1.5) + bytes([UNFORMAT, UNFORMAT, CONVERT]),
        head + value_op(32767.5) + bytes([SET_ROUNDING, 0, CONVERT, SET_ROUNDING, 1, CONVERT]),
        head + value_op(2147483647.6) + bytes([CONVERT]) + value_op(-2147483648.0) +
        bytes([CONVERT]),
        head + value_op(1.5) + bytes([CHANGE_SETTINGS, 0x10, 0]) + value_op(1.5) + value_op(2.5),
        head + value_op(math.nan) + value_op(-0.0) + bytes([SET_TYPE, 2, SET_TYPE, 2]),
        head + bytes([SET_DECIMALS, 0xF0, 0xFF, 0xFF, SET_LISTED_VALUE, 5]),
    ]
write("fuzz_num_label", LABEL_SEEDS)

# SoftExtended: two 80-bit operands, a 16-bit power of two, 8 bytes of a double and an integer.
def raw_extended(significand, sign_and_exponent):
    return significand.to_bytes(8, "little") + sign_and_exponent.to_bytes(2, "little")


def soft_seed(a, b, power, double):
    return a + b + (power & 0xFFFF).to_bytes(2, "little") + struct.pack("<d", double)


TOP = 1 << 63
SOFT_SEEDS = [
    soft_seed(extended(0.052), extended(90.0), 0, 1.5),
    soft_seed(extended(1.0), extended(3.0), -1, -0.0),
    soft_seed(raw_extended(1, 0), extended(0.5), -1, 5e-324),
    soft_seed(raw_extended(2**64 - 1, 0x7FFE), extended(2.0), 1, math.inf),
    soft_seed(raw_extended(TOP | 1, 0x7FFF), raw_extended(TOP | 3 << 61, 0xFFFF), 0, math.nan),
    soft_seed(raw_extended(1 << 62, 16383), raw_extended(0, 0x7FFF), 16000, 2.0**63),
    soft_seed(raw_extended(TOP | 0x5555555555555555, 16383), extended(3.0), -16445, 1e308),
]
write("fuzz_soft_extended", SOFT_SEEDS)
