#!/usr/bin/env python3
"""Writes data/TezuCaKoyomi.txt: the moments of the Sun's 15-degree points (and of the
longitudes of 入梅, 半夏生 and 土用の入り) and of the new moons from 1872 to 2102, in Japan Standard Time, from libnova (VSOP87 for the Sun,
ELP2000-82B for the Moon). Run it at development time; the program only reads its output.

    tools/koyomi_table.py > data/TezuCaKoyomi.txt
    tools/koyomi_table.py 1964 1965     # the events of those years alone

Needs Debian's libnova-0.16-0 (the shared object is loaded through ctypes).
"""
import ctypes
import datetime
import math
import sys

nova = ctypes.CDLL("libnova-0.16.so.0")


class LnLat(ctypes.Structure):
    _fields_ = [("lng", ctypes.c_double), ("lat", ctypes.c_double)]


class Helio(ctypes.Structure):
    _fields_ = [("L", ctypes.c_double), ("B", ctypes.c_double), ("R", ctypes.c_double)]


class Nutation(ctypes.Structure):
    _fields_ = [("longitude", ctypes.c_double), ("obliquity", ctypes.c_double),
                ("ecliptic", ctypes.c_double)]


nova.ln_get_solar_geom_coords.argtypes = [ctypes.c_double, ctypes.POINTER(Helio)]
nova.ln_get_nutation.argtypes = [ctypes.c_double, ctypes.POINTER(Nutation)]
nova.ln_get_lunar_ecl_coords.argtypes = [ctypes.c_double, ctypes.POINTER(LnLat), ctypes.c_double]
nova.ln_get_lunar_earth_dist.argtypes = [ctypes.c_double]
nova.ln_get_lunar_earth_dist.restype = ctypes.c_double

LIGHT_KM_PER_DAY = 299792.458 * 86400.0
AU_KM = 149597870.7
# The annual aberration of the Sun for R in au (Meeus, Astronomical Algorithms, 25.10).
ABERRATION_DEG = 20.4898 / 3600.0
ARCSEC = math.pi / 180.0 / 3600.0


def delta_t(year):
    """TT - UT in seconds: the polynomials of Espenak and Meeus (NASA's Five Millennium
    Canon of Solar Eclipses), for a decimal year."""
    y = year
    if y < 1860:
        t = y - 1800
        return 13.72 - 0.332447 * t + 0.0068612 * t**2 + 0.0041116 * t**3 - 0.00037436 * t**4 \
            + 0.0000121272 * t**5 - 0.0000001699 * t**6 + 0.000000000875 * t**7
    if y < 1900:
        t = y - 1860
        return 7.62 + 0.5737 * t - 0.251754 * t**2 + 0.01680668 * t**3 \
            - 0.0004473624 * t**4 + t**5 / 233174
    if y < 1920:
        t = y - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if y < 2005:
        t = y - 2000
        return 63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3 \
            + 0.000651814 * t**4 + 0.00002373599 * t**5
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t**2
    if y < 2150:
        return -20 + 32 * ((y - 1820) / 100)**2 - 0.5628 * (2150 - y)
    u = (y - 1820) / 100
    return -20 + 32 * u * u


def of_date(lng, lat, jde):
    """Ecliptic longitude in degrees, from libnova's frame (the ecliptic and equinox of
    J2000) to the mean ecliptic and equinox of the date: the IAU 2006 precession
    (IERS Conventions 2010, 5.40)."""
    t = (jde - 2451545.0) / 36525.0
    eta = (46.998973 * t - 0.0334926 * t**2 - 0.00012559 * t**3) * ARCSEC
    pi_ = (629546.7936 - 867.95758 * t + 0.157992 * t**2 - 0.0005371 * t**3) * ARCSEC
    p = (5028.796195 * t + 1.1054348 * t**2 + 0.00007964 * t**3) * ARCSEC
    l0, b0 = math.radians(lng), math.radians(lat)
    a = math.cos(eta) * math.cos(b0) * math.sin(pi_ - l0) - math.sin(eta) * math.sin(b0)
    b = math.cos(b0) * math.cos(pi_ - l0)
    return math.degrees(p + pi_ - math.atan2(a, b))


def sun_longitude(jde):
    """The Sun's apparent geocentric longitude in degrees, for a moment in TT."""
    geom = Helio()
    nova.ln_get_solar_geom_coords(jde, ctypes.byref(geom))
    nut = Nutation()
    nova.ln_get_nutation(jde, ctypes.byref(nut))
    lng = of_date(geom.L, geom.B, jde)
    return (lng + nut.longitude - ABERRATION_DEG / geom.R) % 360.0


def moon_longitude(jde):
    """The Moon's apparent geocentric longitude in degrees, for a moment in TT: the
    position of the light arriving then, with the nutation of the moment."""
    light = nova.ln_get_lunar_earth_dist(jde) / LIGHT_KM_PER_DAY
    pos = LnLat()
    nova.ln_get_lunar_ecl_coords(jde - light, ctypes.byref(pos), 0.0)
    nut = Nutation()
    nova.ln_get_nutation(jde, ctypes.byref(nut))
    return (of_date(pos.lng, pos.lat, jde - light) + nut.longitude) % 360.0


def signed(deg):
    return (deg + 180.0) % 360.0 - 180.0


def solve(f, jde, rate):
    """The moment near `jde` where f (degrees, rising by about `rate` a day) is zero."""
    for _ in range(30):
        step = signed(f(jde)) / rate
        jde -= step
        if abs(step) < 1e-9:
            break
    return jde


def jd_of(year, month, day):
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045 - 0.5


J2000_UNIX = datetime.datetime(2000, 1, 1, 12, tzinfo=datetime.timezone.utc)


def jst_text(jde):
    """The TT moment as a JST date and time, rounded to the second."""
    year = 2000 + (jde - 2451545.0) / 365.2425
    ut = jde - delta_t(year) / 86400.0
    seconds = round((ut - 2451545.0) * 86400.0) + 9 * 3600
    moment = J2000_UNIX + datetime.timedelta(seconds=seconds)
    return moment.strftime("%Y-%m-%d %H:%M:%S")


def main():
    first, last = (int(a) for a in sys.argv[1:3]) if len(sys.argv) == 3 else (1872, 2102)
    events = []
    # Sun: every 15 degrees, and the points of the 雑節 between them.
    start = jd_of(first, 1, 1)
    end = jd_of(last + 1, 1, 1)
    points = sorted(set(range(0, 360, 15)) | {27, 80, 100, 117, 207, 297})
    lon0 = sun_longitude(start)
    k = next((i for i, p in enumerate(points) if p >= lon0), 0)
    jde = start
    while True:
        target = points[k % len(points)]
        guess = jde + ((target - sun_longitude(jde)) % 360.0) / 0.9856
        jde = solve(lambda t: sun_longitude(t) - target, guess, 0.9856)
        if jde >= end:
            break
        events.append((jde, "S %03d" % target))
        k += 1
        jde += 1.0
    # Moon: every conjunction in apparent longitude.
    jde = start
    synodic = 29.530589
    while True:
        elong = (moon_longitude(jde) - sun_longitude(jde)) % 360.0
        guess = jde + (360.0 - elong) / 12.19
        jde = solve(lambda t: moon_longitude(t) - sun_longitude(t), guess, 12.19)
        if jde >= end:
            break
        events.append((jde, "N"))
        jde += synodic * 0.5
    events.sort()
    out = sys.stdout
    out.write("; The Sun at an apparent longitude (S and the degrees) and the new moons (N)\n")
    out.write("; in Japan Standard Time, written by tools/koyomi_table.py from libnova;\n")
    out.write("; delta T by the polynomials of Espenak and Meeus.\n")
    for jde, what in events:
        out.write("%s %s\n" % (what, jst_text(jde)))


if __name__ == "__main__":
    main()
