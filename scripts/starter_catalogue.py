#!/usr/bin/env python3
"""Writes data/starter.csf, the catalogue a new installation starts with.

The catalogue is kept here as tables so that a series can be corrected or
extended in one place; run `scripts/starter_catalogue.py` after editing and
commit both files (`scripts/starter_catalogue.py OUT` writes to OUT instead;
a test checks that the committed file is the script's output).

The catalogue holds the United States from 1793, Canada from 1858, the
British decimal coins from 1968, the euro coins of the 24 euro issuers and
the American and Canadian bullion coins; the first run installs the regions
the user chooses of these (see region()). Every fact is one that is
certain: a year, coin or design of which that is not so is left out and
said so in the notes of its type or beside its table.

Every type lists every year, mint mark and major variety in which it was
struck, proofs flagged, proof-only issues without a regular strike (the
early American, British and euro parts say where proofs are not listed).
Mintages are given only for well-known key coins; all others are "?" for
the collector to fill in. Market values are not part of the catalogue:
prices are imported by the user from a value file.

The weight of a type is the fine metal of one coin in troy ounces: for
bullion as struck, for the other silver, gold and platinum types from the
table FINE_OZ below (their standard weight times their fineness); other
types leave it at 0. Types other than bullion give their standard weight in
grams in the notes. A type holds one alloy: where the alloy changed within
a design (wartime nickels, Kennedy halves of 1964 and 1965, Canada 1920 and
1967-1968) the coins of each alloy are a type of their own, so that every
coin's metal and fine weight are those of its type.
"""
import os
import sys

PRESENT = 2025  # last year listed for series still struck

# Metal codes of the type records.
COPPER, NICKEL, SILVER, GOLD, PLATINUM, ZINC, BRONZE, CLAD, OTHER = range(9)


def yrs(a, b, skip=()):
    return [y for y in range(a, b + 1) if y not in skip]


class Type:
    def __init__(self, name, start, end, denom, metal, weight, notes, coins):
        self.name, self.start, self.end = name, start, end
        self.denom, self.metal, self.weight = denom, metal, weight
        self.notes = notes
        self.coins = coins  # list of (year, mint, variety, mintage, regular, proof)


def coins(years, mints, proof_years=(), proof_mint=None, varieties=None, mintages=None):
    """One coin per year and mint; mints is a function of the year giving
    the marks struck for circulation. A proof strike is marked on the coin
    of proof_mint (or the first mint) in proof_years."""
    out = []
    varieties = varieties or {}
    mintages = mintages or {}
    for y in years:
        marks = mints(y)
        for m in marks:
            proof = y in proof_years and m == (proof_mint if proof_mint is not None else marks[0])
            out.append((y, m, "", mintages.get((y, m), "?"), True, proof))
        if y in proof_years and proof_mint is not None and proof_mint not in marks:
            out.append((y, proof_mint, "", "?", False, True))
        for (m, v) in varieties.get(y, []):
            out.append((y, m, v, mintages.get((y, m, v), "?"), True, False))
    return out


P = " "  # no mint mark


def always(*marks):
    return lambda y: list(marks)


def table(text, proof_years=(), mintages=None):
    """Coins from a table of lines "YEARS MARKS | VARIETY: MARKS | ...".

    YEARS is a year or a range "1879-1885" (every year of it). A mark is
    "-" for no mint mark or the mark itself ("O", "CC", "H"); "*" after it
    says proofs were struck too, "!" that only proofs were struck. The marks
    before the first "|" are the coins without a variety. In proof_years the
    coin without mark and variety is flagged proof as well, unless a coin of
    that year already is; a proof year with neither is an error (mark the
    proofs of its varieties with "*").
    Text after "#" is a comment. mintages: (year, mark, variety) or
    (year, mark) -> text, the mark " " for none."""
    mintages = mintages or {}
    by_year = {}
    for line in text.strip().splitlines():
        line = line.split("#")[0].strip()
        if not line:
            continue
        parts = [part.strip() for part in line.split("|")]
        head = parts[0].split()
        first, _, last = head[0].partition("-")
        groups = [("", head[1:])]
        for part in parts[1:]:
            variety, _, marks = part.partition(":")
            groups.append((variety.strip(), marks.split()))
        for y in range(int(first), int(last or first) + 1):
            for (variety, marks) in groups:
                for token in marks:
                    mark = token.rstrip("*!")
                    mark = P if mark == "-" else mark
                    mintage = mintages.get((y, mark, variety), "?" if variety else mintages.get((y, mark), "?"))
                    by_year.setdefault(y, []).append([y, mark, variety, mintage, token[-1] != "!", token[-1] in "*!"])
    for y in proof_years:
        found = by_year.get(y)
        if found is None or any(c[5] for c in found):
            continue
        plain = [c for c in found if c[1] == P and not c[2]]
        if not plain:
            raise ValueError("%d: a proof year without a coin to flag" % y)
        plain[0][5] = True
    return [tuple(c) for y in sorted(by_year) for c in by_year[y]]


# ---------------------------------------------------------------------------
# United States, the series that began in the 19th century: one table per
# type (see table() for the notation). "-" is Philadelphia, whose coins bore
# no mint mark before 1942.

FLYING_EAGLE = """
1856 -*   # struck for distribution to Congress, collected with the series
1857 -*
1858 | Large Letters: -* | Small Letters: -* | 8 Over 7: -
"""

INDIAN_CENT = """
1859-1863 -
1864 | Copper-Nickel: -* | Bronze: -* | Bronze, L on Ribbon: -*
1865-1872 -
1873 | Closed 3: -* | Open 3: - | Doubled LIBERTY: -
1874-1885 -
1886 | Type 1: -* | Type 2: -*
1887 -
1888 - | 8 Over 7: -
1889-1893 -
1894 - | Doubled Date: -
1895-1907 -
1908-1909 - S
"""

TWO_CENT = """
1864 | Large Motto: -* | Small Motto: -*
1865-1872 -
1873 | Closed 3: -! | Open 3: -!
"""

THREE_CENT_SILVER = """
1851 - O
1852-1861 -
1862 - | 2 Over 1: -
1863-1872 -
1873 -!
"""

THREE_CENT_NICKEL = """
1865-1876 -
1877-1878 -!
1879-1885 -
1886 -!
1887 - | 7 Over 6: -!
1888-1889 -
"""

SHIELD_NICKEL = """
1866 -
1867 | With Rays: -* | Without Rays: -*
1868-1872 -
1873 | Closed 3: -* | Open 3: -
1874-1876 -
1877-1878 -!
1879 - | 9 Over 8: -!
1880-1882 -
1883 - | 3 Over 2: -
"""

LIBERTY_NICKEL = """
1883 | No CENTS: -* | With CENTS: -*
1884-1911 -
1912 - D S
"""

HALF_DIME = """
1837 -
1838-1839 - O
1840 | No Drapery: - O | With Drapery: - O
1841-1842 - O
1843 -
1844 - O
1845-1847 -
1848-1852 - O
1853 | No Arrows: - O | Arrows: - O
1854-1860 - O
1861-1862 -
1863-1873 - S
"""

SEATED_DIME = """
1837 -
1838-1839 - O
1840 | No Drapery: - O | With Drapery: -
1841-1843 - O
1844 -
1845 - O
1846-1848 -
1849-1852 - O
1853 | No Arrows: - | Arrows: - O
1854 - O
1855 -
1856 - O S
1857 - O
1858-1860 - O S
1861-1870 - S
1871-1872 - CC S
1873 | No Arrows: -* CC | Arrows: -* CC S
1874-1877 - CC S
1878 - CC
1879-1883 -
1884-1890 - S
1891 - O S
"""

SEATED_QUARTER = """
1838-1839 -
1840 | No Drapery: O | With Drapery: - O
1841 - O
1842 | Large Date: - O | Small Date: -! O
1843-1844 - O
1845-1846 -
1847 - O
1848 -
1849-1852 - O
1853 | Arrows and Rays: - O | No Arrows: -
1854 - O
1855-1860 - O S
1861-1862 - S
1863 -
1864-1869 - S
1870 - CC
1871-1872 - CC S
1873 | No Arrows: -* CC | Arrows: -* CC S
1874 - S
1875-1878 - CC S
1879-1887 -
1888 - S
1889-1890 -
1891 - O S
"""

SEATED_HALF = """
1839 | No Drapery: - | With Drapery: -
1840-1852 - O
1853 | Arrows and Rays: - O | No Arrows: O
1854 - O
1855-1861 - O S
1862-1865 - S
1866 - | No Motto: S | With Motto: S
1867-1869 - S
1870-1872 - CC S
1873 | No Arrows: -* CC | Arrows: -* CC S
1874-1878 - CC S
1879-1891 -
"""

SEATED_DOLLAR = """
1840-1845 -
1846 - O
1847-1849 -
1850 - O
1851-1857 -
1858 -!
1859 - O S
1860 - O
1861-1869 -
1870 - CC S
1871 - CC
1872 - CC S
1873 - CC
"""

TRADE_DOLLAR = """
1873-1877 - CC S
1878 -! CC S
1879-1885 -!
"""

MORGAN = """
1878 CC S | 8 Tail Feathers: -* | 7 Tail Feathers: -* | 7 Over 8 Tail Feathers: -
1879-1885 - CC O S
1886 - O S
1887 - O S | 7 Over 6: - O
1888 - O S
1889-1893 - CC O S
1894 - O S
1895 -! O S
1896-1904 - O S
1900 | O Over CC: O
1921 - D S
"""

BARBER_DIME = """
1892-1903 - O S
1904 - S
1905 - O S
1906-1909 - D O S
1910-1912 - D S
1913 - S
1914 - D S
1915-1916 - S
"""

BARBER_QUARTER = """
1892-1903 - O S
1904 - O
1905 - O S
1906 - D O
1907-1909 - D O S
1910 - D
1911 - D S
1912 - S
1913-1915 - D S
1916 - D
"""

BARBER_HALF = """
1892-1905 - O S
1906-1908 - D O S
1909 - O S
1910 - S
1911-1913 - D S
1914 - S
1915 - D S
"""

LIBERTY_QUARTER_EAGLE = """
1840 - C D O
1841 -! C D
1842-1843 - C D O
1844 - C D
1845 - D O
1846-1847 - C D O
1848 - C D | CAL.: -
1849 - C D
1850-1852 - C D O
1853 - D
1854 - C D O S
1855 - C D
1856 - C D O S
1857 - D O S
1858 - C
1859 - D S
1860 - C S
1861-1862 - S
1863 -! S
1864 -
1865-1873 - S
1874 -
1875-1879 - S
1880-1907 -
"""

INDIAN_QUARTER_EAGLE = """
1908-1910 -
1911 - D
1912-1913 -
1914 - D
1915 -
1925 D
1926-1929 -
"""

LIBERTY_HALF_EAGLE = """
1839 - C D
1840 - C D O
1841 - C D
1842-1844 - C D O
1845 - D O
1846-1847 - C D O
1848-1850 - C D
1851 - C D O
1852-1853 - C D
1854-1857 - C D O S
1858-1861 - C D S
1862-1865 - S
1866 - | No Motto: S | With Motto: S
1867-1869 - S
1870-1884 - CC S
1885-1886 - S
1887 -! S
1888 - S
1889 -
1890-1891 - CC
1892-1893 - CC O S
1894 - O S
1895-1905 - S
1906 - D S
1907 - D
1908 -
"""

INDIAN_HALF_EAGLE = """
1908 - D S
1909 - D O S
1910-1911 - D S
1912-1913 - S
1914 - D S
1915 - S
1916 S
1929 -
"""

LIBERTY_EAGLE = """
1838-1840 -
1841-1853 - O
1854-1860 - O S
1861-1865 - S
1866 - | No Motto: S | With Motto: S
1867-1869 - S
1870-1874 - CC S
1875 - CC
1876-1878 - CC S
1879-1883 - CC O S
1884 - CC S
1885-1887 - S
1888 - O S
1889 - S
1890-1891 - CC
1892-1893 - CC O S
1894-1895 - O S
1896 - S
1897 - O S
1898 - S
1899 - O S
1900 - S
1901 - O S
1902 - S
1903 - O S
1904 - O
1905 - S
1906 - D O S
1907 - D S
"""

INDIAN_EAGLE = """
1907 | Wire Rim, Periods: - | Rolled Rim, Periods: - | No Periods: -
1908 | No Motto: - D | With Motto: -* D S
1909-1911 - D S
1912-1913 - S
1914 - D S
1915 - S
1916 S
1920 S
1926 -
1930 S
1932-1933 -
"""

LIBERTY_DOUBLE_EAGLE = """
1850-1853 - O
1854-1860 - O S
1861 - O S | Paquet Reverse: - S
1862-1865 - S
1866 - | No Motto: S | With Motto: S
1867-1869 - S
1870-1872 - CC S
1873 CC S | Closed 3: -* | Open 3: -
1874-1878 - CC S
1879 - CC O S
1880-1881 - S
1882 - CC S
1883-1884 -! CC S
1885 - CC S
1886 -
1887 -! S
1888 - S
1889-1893 - CC S
1894-1905 - S
1906-1907 - D S
"""

SAINT_GAUDENS = """
1907 - | High Relief, Wire Rim: - | High Relief, Flat Rim: -
1908 | No Motto: - D | With Motto: -* D S
1909 - D S | 9 Over 8: -
1910-1911 - D S
1912 -
1913-1914 - D S
1915 - S
1916 S
1920 - S
1921 -
1922 - S
1923 - D
1924-1927 - D S
1928-1929 -
1930 S
1931 - D
1932-1933 -
"""

# Mintages of key dates, where the figure is well established.
US_MINTAGES = {
    "Indian Head cent": {(1877, P): "852,500", (1908, "S"): "1,115,000", (1909, "S"): "309,000"},
    "Liberty nickel": {(1912, "S"): "238,000"},
    "Barber dime": {(1894, "S"): "24"},
    "Barber quarter": {(1896, "S"): "188,039", (1901, "S"): "72,664", (1913, "S"): "40,000", (1914, "S"): "264,000"},
    "Trade dollar": {(1884, P): "10", (1885, P): "5"},
    "Morgan": {(1878, "CC"): "2,212,000", (1881, "CC"): "296,000", (1885, "CC"): "228,000",
               (1889, "CC"): "350,000", (1893, "S"): "100,000", (1895, P): "880"},
    "Indian quarter eagle": {(1911, "D"): "55,680"},
    "Indian half eagle": {(1909, "O"): "34,200"},
    "Liberty eagle": {(1875, P): "100"},
    "Indian eagle": {(1920, "S"): "126,500", (1930, "S"): "96,000", (1933, P): "312,500"},
    "Liberty double eagle": {(1854, "O"): "3,250", (1856, "O"): "2,250", (1870, "CC"): "3,789"},
    "Saint-Gaudens": {(1921, P): "528,500", (1927, "D"): "180,000", (1933, P): "445,500"},
}

LIBERTY_GOLD_PROOFS = yrs(1858, 1907)
INDIAN_GOLD_PROOFS = yrs(1908, 1915)


def gold(name, start, end, denom, weight, notes, text, proofs, mintages=None):
    return Type(name, start, end, denom, GOLD, weight, notes, table(text, proofs, mintages))



# ---------------------------------------------------------------------------
# United States before the Seated Liberty and Coronet designs: the copper,
# silver and gold of 1793 to 1839 and the gold dollar. Proofs struck before
# 1858 are listed only where no coin was struck for circulation.

HALF_CENT_CLASSIC = """
1809-1811 -
1825-1826 -
1828-1829 -
1832-1835 -
1836 -!
"""

HALF_CENT_BRAIDED = """
1840-1848 -!
1849 | Small Date: -! | Large Date: -
1850-1851 -
1852 -!
1853-1857 -
"""

CAPPED_BUST_DIME = """
1809 -
1811 -
1814 -
1820-1825 -
1827-1837 -
"""

CAPPED_BUST_QUARTER = """
1815 -
1818-1825 -
1827 -!
1828 -
1831-1838 -
"""

CAPPED_BUST_HALF = """
1807-1815 -
1817-1836 -
"""

REEDED_EDGE_HALF = """
1836-1837 -
1838 - O!
1839 - O
"""

CAPPED_HEAD_QUARTER_EAGLE = """
1821 -
1824-1827 -
1829-1834 -
"""

CLASSIC_QUARTER_EAGLE = """
1834-1837 -
1838 - C
1839 - C D O
"""

CAPPED_HEAD_HALF_EAGLE = """
1813-1815 -
1818-1834 -
"""

CLASSIC_HALF_EAGLE = """
1834-1837 -
1838 - C D
"""

GOLD_DOLLAR_LIBERTY = """
1849-1853 - C D O
1854 - D S
"""

GOLD_DOLLAR_SMALL_HEAD = """
1854 -
1855 - C D O
1856 S
"""

GOLD_DOLLAR_LARGE_HEAD = """
1856 - D
1857 - C D S
1858 - D S
1859 - C D S
1860 - D S
1861 - D
1862-1869 -
1870 - S
1871-1889 -
"""

EARLY_MINTAGES = {
    "half cent": {(1793, P): "35,334"},
    "cent": {(1793, P, "Chain Reverse"): "36,103", (1793, P, "Wreath Reverse"): "63,353", (1793, P): "11,056"},
    "dollar": {(1794, P): "1,758"},
    "quarter": {(1796, P): "6,146"},
    "half dime": {(1802, P): "3,060"},
    "half dollar": {(1794, P): "23,464"},
    "quarter eagle": {(1796, P, "No Stars"): "963", (1808, P): "2,710"},
    "gold dollar": {(1875, P): "400"},
}


def plain(years, mintages=None):
    """Philadelphia coins, no mint mark, one a year."""
    mintages = mintages or {}
    return [(y, P, "", mintages.get((y, P), "?"), True, False) for y in years]


def early_copper():
    hc = EARLY_MINTAGES["half cent"]
    half = [
        Type("Liberty Cap, Head Left", 1793, 1793, 0.005, COPPER, 6.74,
             "The first half cent, struck at Philadelphia from dies by Henry Voigt after Augustin Dupre's "
             "Libertas Americana medal.", plain([1793], hc)),
        Type("Liberty Cap, Head Right", 1794, 1797, 0.005, COPPER, 5.44,
             "Liberty facing right with her pole and cap. Lighter from 1795 (5.44 g, 6.74 g before).",
             plain(yrs(1794, 1797))),
        Type("Draped Bust", 1800, 1808, 0.005, COPPER, 5.44,
             "Liberty with draped bust after Gilbert Stuart, by Robert Scot. None dated 1801; the coins of 1802 "
             "are struck over 1800.", plain([1800] + yrs(1802, 1808))),
        Type("Classic Head", 1809, 1836, 0.005, COPPER, 5.44,
             "Classic head by John Reich. None struck from 1812 to 1824, in 1827 and 1830. The half cents of "
             "1831 (2,200 struck) are not listed; those of 1836 are proofs.", table(HALF_CENT_CLASSIC)),
        Type("Braided Hair", 1840, 1857, 0.005, COPPER, 5.44,
             "Braided hair by Christian Gobrecht. The half cents of 1840 to 1848, the small date of 1849 and "
             "those of 1852 were struck as proofs only, originals and later restrikes.", table(HALF_CENT_BRAIDED)),
    ]
    lc = EARLY_MINTAGES["cent"]
    large = [
        Type("Flowing Hair", 1793, 1793, 0.01, COPPER, 13.48,
             "The first cent of the Mint: Liberty with flowing hair and a chain of fifteen links on the "
             "reverse, soon replaced by a wreath.",
             [(1793, P, v, lc[(1793, P, v)], True, False) for v in ("Chain Reverse", "Wreath Reverse")]),
        Type("Liberty Cap", 1793, 1796, 0.01, COPPER, 13.48,
             "Liberty with her pole and cap, after the half cent. Lighter from late 1795 (10.89 g).",
             plain(yrs(1793, 1796), lc)),
        Type("Draped Bust", 1796, 1807, 0.01, COPPER, 10.89,
             "Draped bust by Robert Scot after Gilbert Stuart. The cents of 1799 and 1804 are the keys of "
             "the series.", plain(yrs(1796, 1807))),
        Type("Classic Head", 1808, 1814, 0.01, COPPER, 10.89,
             "Classic head by John Reich. No cents are dated 1815, the Mint lacking copper planchets during "
             "the war.", plain(yrs(1808, 1814))),
        Type("Coronet", 1816, 1839, 0.01, COPPER, 10.89,
             "Liberty wearing a coronet inscribed LIBERTY (the Matron Head), modified by Christian Gobrecht in "
             "1835. The cents of 1823 are mostly struck over 1822.", plain(yrs(1816, 1839))),
        Type("Braided Hair", 1839, 1857, 0.01, COPPER, 10.89,
             "Braided hair by Christian Gobrecht. The large cent ended in 1857 with the small Flying Eagle "
             "cent.", plain(yrs(1839, 1857))),
    ]
    return [("Half Cents", 1793, 1857, 0.005, half), ("Large Cents", 1793, 1857, 0.01, large)]


def early_half_dimes():
    return [
        Type("Flowing Hair", 1794, 1795, 0.05, SILVER, 1.35,
             "Flowing hair by Robert Scot; the coins dated 1794 were struck in 1795. 89.24% silver.",
             plain(yrs(1794, 1795))),
        Type("Draped Bust, Small Eagle", 1796, 1797, 0.05, SILVER, 1.35,
             "Draped bust by Robert Scot, a small eagle on the reverse. 89.24% silver.", plain(yrs(1796, 1797))),
        Type("Draped Bust, Heraldic Eagle", 1800, 1805, 0.05, SILVER, 1.35,
             "The heraldic eagle of the Great Seal on the reverse. None dated 1804. 89.24% silver.",
             plain([1800, 1801, 1802, 1803, 1805], EARLY_MINTAGES["half dime"])),
        Type("Capped Bust", 1829, 1837, 0.05, SILVER, 1.35,
             "Capped bust by John Reich, modified by William Kneass. Struck again from 1829 after a pause of "
             "twenty-four years. 89.24% silver.", plain(yrs(1829, 1837))),
    ]


def early_dimes():
    return [
        Type("Draped Bust, Small Eagle", 1796, 1797, 0.10, SILVER, 2.70,
             "The first dime: draped bust by Robert Scot, a small eagle on the reverse. 89.24% silver.",
             plain(yrs(1796, 1797))),
        Type("Draped Bust, Heraldic Eagle", 1798, 1807, 0.10, SILVER, 2.70,
             "The heraldic eagle of the Great Seal on the reverse. None dated 1799 and 1806. 89.24% silver.",
             plain([1798, 1800, 1801, 1802, 1803, 1804, 1805, 1807])),
        Type("Capped Bust", 1809, 1837, 0.10, SILVER, 2.70,
             "Capped bust by John Reich; smaller, with a beaded border, from 1828. The dates 1811, 1823 and "
             "1824 are known only struck over earlier dates. 89.24% silver.", table(CAPPED_BUST_DIME)),
    ]


def early_quarters():
    return [
        Type("Draped Bust, Small Eagle", 1796, 1796, 0.25, SILVER, 6.74,
             "The first quarter dollar, of 1796 only: draped bust by Robert Scot, a small eagle on the "
             "reverse. 89.24% silver.", plain([1796], EARLY_MINTAGES["quarter"])),
        Type("Draped Bust, Heraldic Eagle", 1804, 1807, 0.25, SILVER, 6.74,
             "The heraldic eagle of the Great Seal on the reverse. 89.24% silver.", plain(yrs(1804, 1807))),
        Type("Capped Bust", 1815, 1838, 0.25, SILVER, 6.74,
             "Capped bust by John Reich; smaller, without the motto, from 1831. The quarters of 1827 are "
             "proofs, originals and restrikes. 89.24% silver.", table(CAPPED_BUST_QUARTER)),
    ]


def early_halves():
    return [
        Type("Flowing Hair", 1794, 1795, 0.50, SILVER, 13.48,
             "The first half dollar: flowing hair by Robert Scot. 89.24% silver.",
             plain(yrs(1794, 1795), EARLY_MINTAGES["half dollar"])),
        Type("Draped Bust, Small Eagle", 1796, 1797, 0.50, SILVER, 13.48,
             "Draped bust by Robert Scot, a small eagle on the reverse; 3,918 struck in the two years. "
             "89.24% silver.", plain(yrs(1796, 1797))),
        Type("Draped Bust, Heraldic Eagle", 1801, 1807, 0.50, SILVER, 13.48,
             "The heraldic eagle of the Great Seal on the reverse. None dated 1804. 89.24% silver.",
             plain([1801, 1802, 1803, 1805, 1806, 1807])),
        Type("Capped Bust, Lettered Edge", 1807, 1836, 0.50, SILVER, 13.48,
             "Capped bust by John Reich, the edge lettered FIFTY CENTS OR HALF A DOLLAR. None dated 1816; "
             "the halves of 1815 are struck over 1812. 89.24% silver.", table(CAPPED_BUST_HALF)),
        Type("Capped Bust, Reeded Edge", 1836, 1839, 0.50, SILVER, 13.36,
             "Struck on the steam press with a reeded edge, the value as 50 CENTS, then HALF DOL. from 1838. "
             "New Orleans struck about twenty halves in 1838, as proofs, and the first branch-mint coins "
             "with the mark on the obverse in 1839. 90% silver.", table(REEDED_EDGE_HALF)),
    ]


def early_dollars():
    return [
        Type("Flowing Hair", 1794, 1795, 1.0, SILVER, 26.96,
             "The first silver dollar: flowing hair by Robert Scot. 89.24% silver.",
             plain(yrs(1794, 1795), EARLY_MINTAGES["dollar"])),
        Type("Draped Bust, Small Eagle", 1795, 1798, 1.0, SILVER, 26.96,
             "Draped bust by Robert Scot after Gilbert Stuart, a small eagle on the reverse. 89.24% silver.",
             plain(yrs(1795, 1798))),
        Type("Draped Bust, Heraldic Eagle", 1798, 1804, 1.0, SILVER, 26.96,
             "The heraldic eagle of the Great Seal on the reverse. Dollars ceased after 1803. The dollars "
             "dated 1804 were struck from 1834 as proofs for diplomatic presentation sets, and later as "
             "restrikes; fifteen are known. 89.24% silver.",
             plain(yrs(1798, 1803)) + [(1804, P, "", "?", False, True)]),
    ]


def early_gold():
    qe = EARLY_MINTAGES["quarter eagle"]
    quarter_eagles = [
        Type("Capped Bust Right", 1796, 1807, 2.5, GOLD, 4.37,
             "The first quarter eagle: capped bust by Robert Scot. The coins of 1796 without stars on the "
             "obverse came first. 91.67% gold.",
             [(1796, P, v, qe.get((1796, P, v), "?"), True, False) for v in ("No Stars", "With Stars")] +
             plain([1797, 1798, 1802, 1804, 1805, 1806, 1807])),
        Type("Capped Bust Left", 1808, 1808, 2.5, GOLD, 4.37,
             "Capped bust by John Reich, struck in 1808 only. 91.67% gold.", plain([1808], qe)),
        Type("Capped Head Left", 1821, 1834, 2.5, GOLD, 4.37,
             "Capped head by Robert Scot after John Reich, smaller from 1829. Most were melted, their gold "
             "being worth more than their face. 91.67% gold.", table(CAPPED_HEAD_QUARTER_EAGLE)),
        Type("Classic Head", 1834, 1839, 2.5, GOLD, 4.18,
             "Classic head by William Kneass, of the lighter standard of 1834 (without the motto E PLURIBUS "
             "UNUM). The branch mints at Charlotte, Dahlonega and New Orleans struck gold from 1838. 90% gold "
             "(89.92% until 1836).", table(CLASSIC_QUARTER_EAGLE)),
    ]
    heraldic = "Heraldic Eagle"
    half_eagles = [
        Type("Capped Bust Right", 1795, 1798, 5.0, GOLD, 8.75,
             "The first gold coin of the Mint: capped bust by Robert Scot, a small eagle holding a wreath. "
             "91.67% gold.", plain(yrs(1795, 1798))),
        Type("Capped Bust Right, Heraldic", 1795, 1807, 5.0, GOLD, 8.75,
             "The heraldic eagle of the Great Seal on the reverse; the coins dated 1795 and 1797 were struck "
             "from old obverse dies in 1798. The coins of the years shared with the small eagle are listed "
             "as the variety Heraldic Eagle. 91.67% gold.",
             [(y, P, heraldic, "?", True, False) for y in (1795, 1797, 1798)] +
             plain([1799, 1800] + yrs(1802, 1807))),
        Type("Capped Bust Left", 1807, 1812, 5.0, GOLD, 8.75,
             "Capped bust by John Reich. 91.67% gold.", plain(yrs(1807, 1812))),
        Type("Capped Head Left", 1813, 1834, 5.0, GOLD, 8.75,
             "Capped head, smaller from 1829. None dated 1816 and 1817; most were melted, their gold being "
             "worth more than their face, and the 1822 is known by three coins. 91.67% gold.",
             table(CAPPED_HEAD_HALF_EAGLE)),
        Type("Classic Head", 1834, 1838, 5.0, GOLD, 8.36,
             "Classic head by William Kneass, of the lighter standard of 1834 (without the motto). The first "
             "gold of Charlotte and Dahlonega in 1838. 90% gold (89.92% until 1836).",
             table(CLASSIC_HALF_EAGLE)),
    ]
    eagles = [
        Type("Capped Bust Right", 1795, 1797, 10.0, GOLD, 17.50,
             "The first eagle: capped bust by Robert Scot, a small eagle holding a wreath. 91.67% gold.",
             plain(yrs(1795, 1797))),
        Type("Capped Bust Right, Heraldic", 1797, 1804, 10.0, GOLD, 17.50,
             "The heraldic eagle of the Great Seal on the reverse. None dated 1802. Eagles were not struck "
             "again until 1838. 91.67% gold.", plain([1797, 1798, 1799, 1800, 1801, 1803, 1804])),
    ]
    gd = EARLY_MINTAGES["gold dollar"]
    gold_dollars = [
        Type("Liberty Head", 1849, 1854, 1.0, GOLD, 1.67,
             "The smallest coin of the United States, authorised after the California gold rush: Liberty "
             "head by James B. Longacre. 90% gold. Proofs are not listed.", table(GOLD_DOLLAR_LIBERTY)),
        Type("Indian Princess, Small Head", 1854, 1856, 1.0, GOLD, 1.67,
             "Thinner and wider; Liberty in a feathered headdress by James B. Longacre. 90% gold.",
             table(GOLD_DOLLAR_SMALL_HEAD)),
        Type("Indian Princess, Large Head", 1856, 1889, 1.0, GOLD, 1.67,
             "A larger head, which struck up better. 90% gold. Proofs are not listed.",
             table(GOLD_DOLLAR_LARGE_HEAD, (), {(1875, P): gd[(1875, P)]})),
    ]
    return quarter_eagles, half_eagles, eagles, gold_dollars


# ---------------------------------------------------------------------------
# United States

def us_wheat_mints(y):
    if y == 1909 or y == 1910:
        return [P, "S"]
    if y == 1921 or y == 1923:
        return [P, "S"]
    if y == 1922:
        return ["D"]
    if 1932 <= y <= 1934:
        return [P, "D"]
    if y >= 1956:
        return [P, "D"]
    return [P, "D", "S"]


def us_memorial_mints(y):
    if 1965 <= y <= 1967:
        return [P]
    if 1968 <= y <= 1974:
        return [P, "D", "S"]
    return [P, "D"]


def us_modern_mints(y, p_from=1980):
    """Nickels, dimes, quarters and halves after 1964: no marks 1965-1967,
    P and D (no mark on Philadelphia coins before p_from)."""
    if 1965 <= y <= 1967:
        return [P]
    return ["P" if y >= p_from else P, "D"]


def buffalo_mints(y):
    if y in (1921, 1923, 1930):
        return [P, "S"]
    if y == 1931:
        return ["S"]
    if y == 1934:
        return [P, "D"]
    if y == 1938:
        return ["D"]
    return [P, "D", "S"]


def mercury_mints(y):
    if y == 1921:
        return [P, "D"]
    if y == 1923 or y == 1930:
        return [P, "S"]
    if y == 1931:
        return [P, "D", "S"]
    if y == 1934:
        return [P, "D"]
    return [P, "D", "S"]


def us():
    cats = early_copper()
    modern_proofs = yrs(1968, PRESENT)
    quarter_eagles, half_eagles, eagles, gold_dollars = early_gold()

    cents = [
        Type("Flying Eagle", 1856, 1858, 0.01, NICKEL, 4.67,
             "Designed by James B. Longacre after Christian Gobrecht's flying eagle: the first small cent, of 88% "
             "copper and 12% nickel. The 1856 cents were struck, many of them as proofs, for members of Congress "
             "before the coin was authorised in 1857.",
             table(FLYING_EAGLE)),
        Type("Indian Head", 1859, 1909, 0.01, BRONZE, 3.11,
             "Designed by James B. Longacre. Copper-nickel (4.67 g) with a laurel wreath reverse in 1859, an oak "
             "wreath and shield from 1860; bronze from 1864, when the designer's initial L was added to the "
             "ribbon. San Francisco struck cents for the first time in 1908.",
             table(INDIAN_CENT, yrs(1859, 1909), US_MINTAGES["Indian Head cent"])),
        Type("Lincoln, Wheat Reverse", 1909, 1958, 0.01, BRONZE, 3.11,
             "Designed by Victor David Brenner for the centennial of Lincoln's birth. The designer's initials VDB "
             "were removed from the reverse in 1909 and restored on the shoulder in 1918. The cents of 1943 were "
             "struck in zinc-coated steel (2.70 g), those of 1944 to 1946 in brass from shell cases.",
             coins(yrs(1909, 1958), us_wheat_mints, proof_years=yrs(1909, 1916) + yrs(1936, 1942) + yrs(1950, 1958),
                   varieties={1909: [(P, "VDB"), ("S", "VDB")], 1922: [(P, "No D")],
                              1955: [(P, "Doubled Die Obverse")], 1958: [(P, "Doubled Die Obverse")]},
                   mintages={(1909, P, "VDB"): "27,995,000", (1909, "S", "VDB"): "484,000",
                             (1909, "S"): "1,825,000", (1914, "D"): "1,193,000", (1931, "S"): "866,000"})),
        Type("Lincoln, Memorial Reverse", 1959, 2008, 0.01, BRONZE, 3.11,
             "Reverse by Frank Gasparro showing the Lincoln Memorial. Bronze (95% copper) until 1982; from 1982 "
             "copper-plated zinc weighing 2.50 g, both kinds being struck that year. Proofs from San Francisco from "
             "1968.",
             coins(yrs(1959, 2008), us_memorial_mints, proof_years=yrs(1959, 1964),
                   varieties={1960: [(P, "Small Date"), ("D", "Small Date")], 1969: [("S", "Doubled Die Obverse")],
                              1970: [("S", "Small Date")], 1972: [(P, "Doubled Die Obverse")],
                              1982: [(P, "Zinc"), ("D", "Zinc")], 1983: [(P, "Doubled Die Reverse")],
                              1984: [(P, "Doubled Die Obverse")], 1992: [(P, "Close AM")],
                              1995: [(P, "Doubled Die Obverse")], 1998: [(P, "Wide AM")], 1999: [(P, "Wide AM")],
                              2000: [(P, "Wide AM")]})),
        Type("Lincoln, Bicentennial", 2009, 2009, 0.01, ZINC, 2.5,
             "Four reverses for the bicentennial of Lincoln's birth: birthplace, formative years, professional "
             "life and presidency.",
             [(2009, m, v, "?", m != "S", m == "S") for v in ("Birthplace", "Formative Years", "Professional Life",
                                                                 "Presidency") for m in (P, "D", "S")]),
        Type("Lincoln, Shield Reverse", 2010, 0, 0.01, ZINC, 2.5,
             "Union shield reverse by Lyndall Bass. Copper-plated zinc. The cents of 2017 carry a P for the "
             "Mint's 225th anniversary; in 2019 West Point struck cents for the first time, uncirculated, proof "
             "and reverse proof.",
             coins(yrs(2010, PRESENT), lambda y: ["P" if y == 2017 else P, "D"]) +
             [(2019, "W", "", "?", True, True), (2019, "W", "Reverse Proof", "?", False, True)]),
    ]
    # Proof strikes from San Francisco after 1968 are coins of their own.
    for t in (cents[3], cents[5]):
        t.coins += [(y, "S", "", "?", False, True) for y in yrs(max(1968, t.start), min(t.end or PRESENT, PRESENT))]
    cats.append(("Small Cents", 1856, 0, 0.01, cents))

    cats.append(("Two Cents", 1864, 1873, 0.02, [
        Type("Shield", 1864, 1873, 0.02, BRONZE, 6.22,
             "Designed by James B. Longacre; the first coin to carry the motto IN GOD WE TRUST. Bronze.",
             table(TWO_CENT, yrs(1864, 1873)))]))

    cats.append(("Three Cents", 1851, 1889, 0.03, [
        Type("Silver", 1851, 1873, 0.03, SILVER, 0.8,
             "Star and Roman numeral III by James B. Longacre. 75% silver (0.80 g) from 1851 to 1853; 90% silver "
             "(0.75 g) with three lines around the star from 1854 and two lines from 1859. From 1863 struck in "
             "small numbers, mostly as proofs.",
             table(THREE_CENT_SILVER, yrs(1858, 1873))),
        Type("Nickel", 1865, 1889, 0.03, NICKEL, 1.94,
             "Liberty head by James B. Longacre. 75% copper, 25% nickel.",
             table(THREE_CENT_NICKEL, yrs(1865, 1889))),
    ]))

    nickels = [
        Type("Shield", 1866, 1883, 0.05, NICKEL, 5.0,
             "Designed by James B. Longacre. Rays between the stars of the reverse were removed early in 1867. "
             "75% copper, 25% nickel.",
             table(SHIELD_NICKEL, yrs(1866, 1883))),
        Type("Liberty Head", 1883, 1912, 0.05, NICKEL, 5.0,
             "Designed by Charles E. Barber; the V on the reverse is the Roman five. The first coins of 1883 lacked "
             "the word CENTS, which was added below the wreath. 75% copper, 25% nickel. The five coins dated 1913 "
             "were not struck by the Mint's order and are not listed.",
             table(LIBERTY_NICKEL, yrs(1883, 1912), US_MINTAGES["Liberty nickel"])),
        Type("Buffalo", 1913, 1938, 0.05, NICKEL, 5.0,
             "Designed by James Earle Fraser: an American Indian on the obverse, an American bison on the reverse. "
             "In 1913 the mound under the bison (Type 1) was cut away to a flat line (Type 2) to protect the "
             "denomination from wear. No nickels were struck in 1922, 1932 and 1933.",
             [(1913, m, v, "?", True, m == P) for v in ("Type 1", "Type 2") for m in (P, "D", "S")] +
             coins(yrs(1914, 1938, skip=(1922, 1932, 1933)), buffalo_mints,
                   proof_years=yrs(1914, 1916) + yrs(1936, 1937),
                   varieties={1916: [(P, "Doubled Die Obverse")], 1918: [("D", "8 Over 7")],
                              1937: [("D", "3-Legged")], 1938: [("D", "D Over S")]},
                   mintages={(1926, "S"): "970,000"})),
        Type("Jefferson", 1938, 2003, 0.05, NICKEL, 5.0,
             "Designed by Felix Schlag, Monticello on the reverse. The designer's initials were added in 1966. "
             "The wartime coins of silver alloy are a type of their own.",
             coins([y for y in yrs(1938, 2003) if not 1942 <= y <= 1945],
                   lambda y: [P, "D"] if y == 1950 else [P, "D", "S"] if y <= 1941 or 1946 <= y <= 1954 else
                   ["D", "S"] if 1968 <= y <= 1970 else us_modern_mints(y),
                   proof_years=yrs(1938, 1942) + yrs(1950, 1964),
                   varieties={1939: [(P, "Doubled MONTICELLO")], 1994: [("P", "Matte Finish")],
                              1997: [("P", "Matte Finish")]},
                   mintages={(1950, "D"): "2,630,030", (1939, "D"): "3,514,000"}) +
             [(1942, P, "", "?", True, True), (1942, "D", "", "?", True, False)] +
             [(y, "S", "", "?", False, True) for y in yrs(1968, 2003)] + [(1971, P, "No S", "?", False, True)]),
        Type("Jefferson, Wartime Silver", 1942, 1945, 0.05, SILVER, 5.0,
             "35% silver, 56% copper, 9% manganese, struck to save nickel for the war; a large mint mark stands "
             "above Monticello, with P used for the first time. 1.75 g of silver.",
             coins(yrs(1942, 1945), lambda y: ["P", "S"] if y == 1942 else ["P", "D", "S"], proof_years=[1942],
                   proof_mint="P", varieties={1943: [("P", "3 Over 2")]})),
        Type("Jefferson, Westward Journey", 2004, 2005, 0.05, NICKEL, 5.0,
             "Commemorating the Louisiana Purchase and the Lewis and Clark expedition.",
             [(y, m, v, "?", m != "S", m == "S") for (y, vs) in ((2004, ("Peace Medal", "Keelboat")),
                                                                  (2005, ("American Bison", "Ocean in View")))
              for v in vs for m in ("P", "D", "S")]),
        Type("Jefferson, Return to Monticello", 2006, 0, 0.05, NICKEL, 5.0,
             "A facing portrait of Jefferson by Jamie Franki and the Monticello reverse of 1938 restored.",
             coins(yrs(2006, PRESENT), always("P", "D")) + [(y, "S", "", "?", False, True) for y in yrs(2006, PRESENT)]),
    ]
    cats.append(("Nickel Five Cents", 1866, 0, 0.05, nickels))

    cats.append(("Half Dimes", 1794, 1873, 0.05, early_half_dimes() + [
        Type("Seated Liberty", 1837, 1873, 0.05, SILVER, 1.34,
             "Liberty seated by Christian Gobrecht. No stars on the obverse in 1837 (and on the 1838-O); drapery "
             "added at the elbow in 1840; arrows at the date marked the lighter weight of 1853 to 1855; the legend "
             "moved to the obverse in 1860. 90% silver.",
             table(HALF_DIME, yrs(1858, 1873)))]))

    dimes = early_dimes() + [
        Type("Seated Liberty", 1837, 1891, 0.10, SILVER, 2.49,
             "Liberty seated by Christian Gobrecht. No stars in 1837 and on the 1838-O; drapery from 1840; "
             "arrows at the date in 1853 to 1855 and 1873 to 1874 for changes of weight; the legend moved to the "
             "obverse in 1860. 90% silver.",
             table(SEATED_DIME, yrs(1858, 1891))),
        Type("Barber", 1892, 1916, 0.10, SILVER, 2.5,
             "Liberty head by Charles E. Barber. 90% silver, 0.0723 troy oz of silver. Only 24 dimes were struck "
             "at San Francisco in 1894.",
             table(BARBER_DIME, yrs(1892, 1915), US_MINTAGES["Barber dime"])),
        Type("Winged Liberty Head (Mercury)", 1916, 1945, 0.10, SILVER, 2.5,
             "Designed by Adolph A. Weinman; the winged cap of Liberty led to the popular name Mercury. "
             "90% silver, 0.0723 troy oz. No dimes in 1922, 1932 and 1933.",
             coins(yrs(1916, 1945, skip=(1922, 1932, 1933)), mercury_mints, proof_years=yrs(1936, 1942),
                   varieties={1942: [(P, "42 Over 41"), ("D", "42 Over 41")]},
                   mintages={(1916, "D"): "264,000"})),
        Type("Roosevelt, Silver", 1946, 1964, 0.10, SILVER, 2.5,
             "Designed by John R. Sinnock and issued the year after Roosevelt's death. 90% silver, 0.0723 troy oz.",
             coins(yrs(1946, 1964), lambda y: [P, "D", "S"] if y <= 1955 else [P, "D"],
                   proof_years=yrs(1950, 1964))),
        Type("Roosevelt, Clad", 1965, 0, 0.10, CLAD, 2.268,
             "Copper-nickel clad copper. Proofs from San Francisco from 1968. Some Philadelphia dimes of 1982 "
             "lack the P; West Point struck dimes for the mint sets of 1996 and in 2015.",
             coins(yrs(1965, PRESENT), us_modern_mints, varieties={1982: [(P, "No P")]}) +
             [(y, "W", "", "?", True, False) for y in (1996, 2015)] +
             [(y, "S", "", "?", False, True) for y in modern_proofs]),
    ]
    cats.append(("Dimes", 1796, 0, 0.10, dimes))

    states = [
        (1999, ["Delaware", "Pennsylvania", "New Jersey", "Georgia", "Connecticut"]),
        (2000, ["Massachusetts", "Maryland", "South Carolina", "New Hampshire", "Virginia"]),
        (2001, ["New York", "North Carolina", "Rhode Island", "Vermont", "Kentucky"]),
        (2002, ["Tennessee", "Ohio", "Louisiana", "Indiana", "Mississippi"]),
        (2003, ["Illinois", "Alabama", "Maine", "Missouri", "Arkansas"]),
        (2004, ["Michigan", "Florida", "Texas", "Iowa", "Wisconsin"]),
        (2005, ["California", "Minnesota", "Oregon", "Kansas", "West Virginia"]),
        (2006, ["Nevada", "Nebraska", "Colorado", "North Dakota", "South Dakota"]),
        (2007, ["Montana", "Washington", "Idaho", "Wyoming", "Utah"]),
        (2008, ["Oklahoma", "New Mexico", "Arizona", "Alaska", "Hawaii"]),
    ]
    parks = [
        (2010, ["Hot Springs", "Yellowstone", "Yosemite", "Grand Canyon", "Mount Hood"]),
        (2011, ["Gettysburg", "Glacier", "Olympic", "Vicksburg", "Chickasaw"]),
        (2012, ["El Yunque", "Chaco Culture", "Acadia", "Hawaii Volcanoes", "Denali"]),
        (2013, ["White Mountain", "Perry's Victory", "Great Basin", "Fort McHenry", "Mount Rushmore"]),
        (2014, ["Great Smoky Mountains", "Shenandoah", "Arches", "Great Sand Dunes", "Everglades"]),
        (2015, ["Homestead", "Kisatchie", "Blue Ridge Parkway", "Bombay Hook", "Saratoga"]),
        (2016, ["Shawnee", "Cumberland Gap", "Harpers Ferry", "Theodore Roosevelt", "Fort Moultrie"]),
        (2017, ["Effigy Mounds", "Frederick Douglass", "Ozark Riverways", "Ellis Island", "George Rogers Clark"]),
        (2018, ["Pictured Rocks", "Apostle Islands", "Voyageurs", "Cumberland Island", "Block Island"]),
        (2019, ["Lowell", "American Memorial Park", "War in the Pacific", "San Antonio Missions",
                "Frank Church River"]),
        (2020, ["National Park of American Samoa", "Weir Farm", "Salt River Bay", "Marsh-Billings-Rockefeller",
                "Tallgrass Prairie"]),
        (2021, ["Tuskegee Airmen"]),
    ]
    women = [
        (2022, ["Maya Angelou", "Sally Ride", "Wilma Mankiller", "Nina Otero-Warren", "Anna May Wong"]),
        (2023, ["Bessie Coleman", "Edith Kanaka'ole", "Eleanor Roosevelt", "Jovita Idar", "Maria Tallchief"]),
        (2024, ["Patsy Takemoto Mink", "Mary Edwards Walker", "Pauli Murray", "Zitkala-Sa", "Celia Cruz"]),
        (2025, ["Ida B. Wells", "Juliette Gordon Low", "Vera Rubin", "Stacey Park Milbern", "Althea Gibson"]),
    ]

    def designs(table, mints):
        return [(y, m, v, "?", True, False) for (y, names) in table for v in names for m in mints] + \
               [(y, "S", v, "?", False, True) for (y, names) in table for v in names]

    quarters = early_quarters() + [
        Type("Seated Liberty", 1838, 1891, 0.25, SILVER, 6.22,
             "Liberty seated by Christian Gobrecht. Drapery from 1840; arrows and rays in 1853, arrows in 1854 "
             "and 1855 and again in 1873 and 1874; the motto IN GOD WE TRUST above the eagle from 1866. 90% "
             "silver.",
             table(SEATED_QUARTER, yrs(1858, 1891))),
        Type("Barber", 1892, 1916, 0.25, SILVER, 6.25,
             "Liberty head by Charles E. Barber. 90% silver, 0.1808 troy oz.",
             table(BARBER_QUARTER, yrs(1892, 1915), US_MINTAGES["Barber quarter"])),
        Type("Standing Liberty", 1916, 1930, 0.25, SILVER, 6.25,
             "Designed by Hermon A. MacNeil. Liberty's breast was covered with mail in 1917 (Type 2); from 1925 "
             "the date was recessed to stop it wearing away. 90% silver, 0.1808 troy oz. None in 1922.",
             [(1916, P, "", "52,000", True, False)] +
             [(1917, m, v, "?", True, False) for v in ("Type 1", "Type 2") for m in (P, "D", "S")] +
             coins(yrs(1918, 1930, skip=(1922,)),
                   lambda y: [P] if y in (1921, 1925) else [P, "S"] if y in (1923, 1930) else [P, "D", "S"],
                   varieties={1918: [("S", "8 Over 7")]})),
        Type("Washington, Silver", 1932, 1964, 0.25, SILVER, 6.25,
             "Designed by John Flanagan for the bicentennial of Washington's birth. 90% silver, 0.1808 troy oz. "
             "None in 1933.",
             coins(yrs(1932, 1964, skip=(1933,)),
                   lambda y: [P, "S"] if y == 1938 else [P, "D"] if y in (1934, 1949) or y >= 1955 else [P, "D", "S"],
                   proof_years=yrs(1936, 1942) + yrs(1950, 1964),
                   mintages={(1932, "D"): "436,800", (1932, "S"): "408,000"})),
        Type("Washington, Clad", 1965, 1998, 0.25, CLAD, 5.67,
             "Copper-nickel clad copper. The quarters of 1975 and 1976 are dated 1776-1976 and carry the "
             "drummer boy reverse of Jack L. Ahr.",
             coins([y for y in yrs(1965, 1998) if y not in (1975, 1976)], us_modern_mints) +
             [(1976, m, "Bicentennial", "?", True, False) for m in (P, "D")] +
             [(y, "S", "", "?", False, True) for y in yrs(1968, 1998) if y not in (1975, 1976)] +
             [(1976, "S", "Bicentennial", "?", False, True)]),
        Type("50 States", 1999, 2008, 0.25, CLAD, 5.67,
             "Five states a year in the order in which they ratified the Constitution or joined the Union.",
             designs(states, ("P", "D"))),
        Type("District of Columbia and Territories", 2009, 2009, 0.25, CLAD, 5.67,
             "The District of Columbia and the five territories.",
             designs([(2009, ["District of Columbia", "Puerto Rico", "Guam", "American Samoa",
                              "U.S. Virgin Islands", "Northern Mariana Islands"])], ("P", "D"))),
        Type("America the Beautiful", 2010, 2021, 0.25, CLAD, 5.67,
             "National parks and other national sites, five a year, one for each state and territory. "
             "In 2019 and 2020 some were struck at West Point for circulation.",
             designs(parks, ("P", "D")) +
             [(y, "W", v, "?", True, False) for (y, names) in parks if y in (2019, 2020) for v in names]),
        Type("Washington Crossing the Delaware", 2021, 2021, 0.25, CLAD, 5.67,
             "Reverse showing General Washington crossing the Delaware River.",
             coins([2021], always("P", "D"), proof_years=[2021], proof_mint="S")),
        Type("American Women", 2022, 2025, 0.25, CLAD, 5.67,
             "Honouring women of American history, five a year, with a new Washington portrait by Laura Gardin "
             "Fraser.",
             designs(women, ("P", "D"))),
    ]
    cats.append(("Quarter Dollars", 1796, 0, 0.25, quarters))

    halves = early_halves() + [
        Type("Seated Liberty", 1839, 1891, 0.50, SILVER, 12.44,
             "Liberty seated by Christian Gobrecht, drapery from 1839; arrows and rays in 1853, arrows in 1854 "
             "and 1855 and again in 1873 and 1874; the motto above the eagle from 1866. 90% silver.",
             table(SEATED_HALF, yrs(1858, 1891))),
        Type("Barber", 1892, 1915, 0.50, SILVER, 12.5,
             "Liberty head by Charles E. Barber. 90% silver, 0.3617 troy oz.",
             table(BARBER_HALF, yrs(1892, 1915))),
        Type("Walking Liberty", 1916, 1947, 0.50, SILVER, 12.5,
             "Designed by Adolph A. Weinman. 90% silver, 0.3617 troy oz. No halves 1922, 1924 to 1926, "
             "1930 to 1932.",
             coins(yrs(1916, 1947, skip=(1922, 1924, 1925, 1926, 1930, 1931, 1932)),
                   lambda y: ["S"] if y in (1923, 1927, 1928, 1933) else ["D", "S"] if y == 1929 else
                   [P, "D"] if y in (1938, 1947) else [P, "S"] if y == 1940 else [P, "D", "S"],
                   proof_years=yrs(1936, 1942), mintages={(1921, "D"): "208,000"},
                   varieties={1917: [("D", "Obverse Mint Mark"), ("S", "Obverse Mint Mark")]})),
        Type("Franklin", 1948, 1963, 0.50, SILVER, 12.5,
             "Designed by John R. Sinnock; the Liberty Bell on the reverse. 90% silver, 0.3617 troy oz.",
             coins(yrs(1948, 1963), lambda y: [P, "D", "S"] if y in (1949, 1951, 1952, 1953, 1954) else
                   [P] if y in (1955, 1956) else [P, "D"], proof_years=yrs(1950, 1963))),
        Type("Kennedy, 90% Silver", 1964, 1964, 0.50, SILVER, 12.5,
             "Issued in the year after President Kennedy's death; obverse by Gilroy Roberts, reverse by Frank "
             "Gasparro. 90% silver, 0.3617 troy oz.",
             coins([1964], always(P, "D"), proof_years=[1964])),
        Type("Kennedy, 40% Silver", 1965, 1970, 0.50, SILVER, 11.5,
             "Silver-clad: outer layers of 80% silver over a core of 21% silver, 40% silver in all, "
             "0.1479 troy oz. The 1970-D was struck for mint sets only.",
             [(y, P, "", "?", True, False) for y in yrs(1965, 1967)] +
             [(y, "D", "", "?", True, False) for y in yrs(1968, 1969)] +
             [(1970, "D", "", "?", True, False)] +
             [(y, "S", "", "?", False, True) for y in yrs(1968, 1970)]),
        Type("Kennedy, Clad", 1971, 0, 0.50, CLAD, 11.34,
             "Copper-nickel clad copper. The halves of 1975 and 1976 are dated 1776-1976 and show Independence Hall "
             "on the reverse of Seth G. Huntington. From 2002 to 2020 struck for collectors only.",
             [(y, m, "", "?", True, False) for y in yrs(1971, PRESENT) if y not in (1975, 1976)
              for m in ((P, "D") if y < 1980 else ("P", "D"))] +
             [(1974, "D", "Doubled Die Obverse", "?", True, False)] +
             [(1976, m, "Bicentennial", "?", True, False) for m in (P, "D")] +
             [(y, "S", "", "?", False, True) for y in yrs(1971, PRESENT) if y not in (1975, 1976)] +
             [(1976, "S", "Bicentennial", "?", False, True)]),
    ]
    cats.append(("Half Dollars", 1794, 0, 0.50, halves))

    presidents = [
        (2007, ["George Washington", "John Adams", "Thomas Jefferson", "James Madison"]),
        (2008, ["James Monroe", "John Quincy Adams", "Andrew Jackson", "Martin Van Buren"]),
        (2009, ["William Henry Harrison", "John Tyler", "James K. Polk", "Zachary Taylor"]),
        (2010, ["Millard Fillmore", "Franklin Pierce", "James Buchanan", "Abraham Lincoln"]),
        (2011, ["Andrew Johnson", "Ulysses S. Grant", "Rutherford B. Hayes", "James Garfield"]),
        (2012, ["Chester Arthur", "Grover Cleveland (first term)", "Benjamin Harrison",
                "Grover Cleveland (second term)"]),
        (2013, ["William McKinley", "Theodore Roosevelt", "William Howard Taft", "Woodrow Wilson"]),
        (2014, ["Warren G. Harding", "Calvin Coolidge", "Herbert Hoover", "Franklin D. Roosevelt"]),
        (2015, ["Harry S. Truman", "Dwight D. Eisenhower", "John F. Kennedy", "Lyndon B. Johnson"]),
        (2016, ["Richard M. Nixon", "Gerald R. Ford", "Ronald Reagan"]),
        (2020, ["George H. W. Bush"]),
    ]
    dollars = early_dollars() + [
        Type("Seated Liberty", 1840, 1873, 1.0, SILVER, 26.73,
             "Liberty seated by Christian Gobrecht, the eagle of the reverse by John Hughes; the motto above the "
             "eagle from 1866. 90% silver. The dollars of 1858 were struck as proofs only.",
             table(SEATED_DOLLAR, yrs(1858, 1873))),
        Type("Trade", 1873, 1885, 1.0, SILVER, 27.22,
             "Designed by William Barber for trade in the Far East; 420 grains of 90% silver. Struck for "
             "circulation until 1878, later as proofs only; the 1884 (10) and 1885 (5) were struck in secret.",
             table(TRADE_DOLLAR, yrs(1873, 1885), US_MINTAGES["Trade dollar"])),
        Type("Morgan", 1878, 1921, 1.0, SILVER, 26.73,
             "Designed by George T. Morgan. 90% silver, 0.7734 troy oz. The first dies of 1878 showed eight tail "
             "feathers, later ones seven, some struck over eight. Proofs only at Philadelphia in 1895. Not struck "
             "from 1905 to 1920; the last issue of 1921 was the first dollar from Denver.",
             table(MORGAN, yrs(1878, 1904), US_MINTAGES["Morgan"])),
        Type("Peace", 1921, 1935, 1.0, SILVER, 26.73,
             "Designed by Anthony de Francisci to mark the peace after the First World War; the 1921 coins are "
             "in high relief. 90% silver, 0.7734 troy oz. None from 1929 to 1933.",
             coins(yrs(1921, 1935, skip=(1929, 1930, 1931, 1932, 1933)),
                   lambda y: [P] if y == 1921 else [P, "S"] if y in (1924, 1925, 1928, 1935) else [P, "D", "S"],
                   mintages={(1928, P): "360,649"})),
        Type("Eisenhower", 1971, 1978, 1.0, CLAD, 22.68,
             "Designed by Frank Gasparro, the reverse after the Apollo 11 mission insignia. Copper-nickel clad. "
             "Dated 1776-1976 with the Liberty Bell and Moon reverse of Dennis R. Williams in 1975 and 1976.",
             [(y, m, "", "?", True, False) for y in yrs(1971, 1978) if y not in (1975, 1976) for m in (P, "D")] +
             [(1976, m, v, "?", True, False) for v in ("Type 1", "Type 2") for m in (P, "D")] +
             [(y, "S", "", "?", False, True) for y in yrs(1973, 1978) if y not in (1975, 1976)]),
        Type("Eisenhower, 40% Silver", 1971, 1976, 1.0, SILVER, 24.59,
             "The collectors' coins from San Francisco, uncirculated and proof, in 40% silver.",
             [(y, "S", "40% Silver", "?", True, True) for y in yrs(1971, 1974)] +
             [(1976, "S", "Bicentennial, 40% Silver", "?", True, True)]),
        Type("Susan B. Anthony", 1979, 1999, 1.0, CLAD, 8.1,
             "Small-size dollar by Frank Gasparro, struck 1979 to 1981 and again in 1999.",
             [(y, m, "", "?", True, m == "S") for y in (1979, 1980, 1981) for m in ("P", "D", "S")] +
             [(1999, "P", "", "?", True, True), (1999, "D", "", "?", True, False)]),
        Type("Sacagawea", 2000, 2008, 1.0, OTHER, 8.1,
             "Golden dollar of manganese brass over copper; Sacagawea and her son by Glenna Goodacre, the eagle "
             "by Thomas D. Rogers.",
             coins(yrs(2000, 2008), always("P", "D")) + [(y, "S", "", "?", False, True) for y in yrs(2000, 2008)]),
        Type("Presidential", 2007, 2020, 1.0, OTHER, 8.1,
             "Golden dollars with four presidents a year in the order in which they served, the Statue of "
             "Liberty on the reverse; edge lettered with the date and mint mark.",
             designs(presidents, ("P", "D"))),
        Type("Native American", 2009, 0, 1.0, OTHER, 8.1,
             "Golden dollars with Sacagawea on the obverse and a new reverse each year honouring the "
             "contributions of Native Americans.",
             coins(yrs(2009, PRESENT), always("P", "D")) + [(y, "S", "", "?", False, True) for y in yrs(2009, PRESENT)]),
    ]
    cats.append(("Dollars", 1794, 0, 1.0, dollars))

    m = US_MINTAGES
    cats.append(("Gold Dollars", 1849, 1889, 1.0, gold_dollars))
    cats.append(("Quarter Eagles", 1796, 1929, 2.5, quarter_eagles + [
        gold("Liberty Head", 1840, 1907, 2.5, 4.18,
             "Coronet head by Christian Gobrecht. 90% gold, 0.1209 troy oz. Branch mints at Charlotte (C), "
             "Dahlonega (D), New Orleans (O) and San Francisco (S). Some 1,389 coins of 1848 were counterstamped "
             "CAL. for gold sent from California.",
             LIBERTY_QUARTER_EAGLE, LIBERTY_GOLD_PROOFS),
        gold("Indian Head", 1908, 1929, 2.5, 4.18,
             "Designed by Bela Lyon Pratt, the design sunk below the surface. 90% gold, 0.1209 troy oz.",
             INDIAN_QUARTER_EAGLE, INDIAN_GOLD_PROOFS, m["Indian quarter eagle"]),
    ]))
    cats.append(("Half Eagles", 1795, 1929, 5.0, half_eagles + [
        gold("Liberty Head", 1839, 1908, 5.0, 8.36,
             "Coronet head by Christian Gobrecht; the motto above the eagle from 1866. 90% gold, 0.2419 troy oz. "
             "Struck at every mint of the time: Charlotte, Dahlonega, New Orleans, San Francisco, Carson City.",
             LIBERTY_HALF_EAGLE, LIBERTY_GOLD_PROOFS),
        gold("Indian Head", 1908, 1929, 5.0, 8.36,
             "Designed by Bela Lyon Pratt, the design sunk below the surface. 90% gold, 0.2419 troy oz.",
             INDIAN_HALF_EAGLE, INDIAN_GOLD_PROOFS, m["Indian half eagle"]),
    ]))
    cats.append(("Eagles", 1795, 1933, 10.0, eagles + [
        gold("Liberty Head", 1838, 1907, 10.0, 16.72,
             "Coronet head by Christian Gobrecht; the motto above the eagle from 1866. 90% gold, 0.4838 troy oz.",
             LIBERTY_EAGLE, LIBERTY_GOLD_PROOFS, m["Liberty eagle"]),
        gold("Indian Head", 1907, 1933, 10.0, 16.72,
             "Designed by Augustus Saint-Gaudens. The motto IN GOD WE TRUST, left off at first, was added by an "
             "Act of Congress in 1908. 90% gold, 0.4838 troy oz. Most of the 1933 eagles were melted.",
             INDIAN_EAGLE, INDIAN_GOLD_PROOFS, m["Indian eagle"]),
    ]))
    cats.append(("Double Eagles", 1850, 1933, 20.0, [
        gold("Liberty Head", 1850, 1907, 20.0, 33.44,
             "Coronet head by James B. Longacre. The motto was added in 1866 and the denomination spelled TWENTY "
             "DOLLARS from 1877. 90% gold, 0.9675 troy oz. The reverse of Anthony Paquet was used briefly in "
             "1861.",
             LIBERTY_DOUBLE_EAGLE, LIBERTY_GOLD_PROOFS, m["Liberty double eagle"]),
        gold("Saint-Gaudens", 1907, 1933, 20.0, 33.44,
             "Designed by Augustus Saint-Gaudens; the first coins of 1907 in high relief with the date in Roman "
             "numerals, the motto added in 1908. 90% gold, 0.9675 troy oz. The 1933 double eagles were struck but "
             "not issued; nearly all were melted.",
             SAINT_GAUDENS, INDIAN_GOLD_PROOFS, m["Saint-Gaudens"]),
    ]))
    cats += us_bullion()
    return ("US", "United States", "Dollar", cats)


# ---------------------------------------------------------------------------
# Bullion: the weight of a bullion type is its fine metal in troy ounces.
# Bullion strikes carry no mint mark; proofs are listed where their mint is
# known (the proofs of the fractional gold eagles are not listed).

SILVER_EAGLE = """
1986-1992 - S!
1993-2000 - P!
1995 W!   # the tenth anniversary set
2001-2008 - W!
2009 -
2010-2020 - W!
2021 | Type 1: - W! | Type 2: - W!
2022-2025 - W!
2006 | Burnished: W | Reverse Proof: P!
2011 | Burnished: S | Reverse Proof: P!
"""

GOLD_EAGLE_OUNCE = """
1986-2008 - W!
2006 | Burnished: W | Reverse Proof: W!
2009 -
2010-2020 - W!
2021 | Type 1: - W! | Type 2: - W!
2022-2025 - W!
"""

GOLD_EAGLE_FRACTION = """
1986-2020 -
2021 | Type 1: - | Type 2: -
2022-2025 -
"""

PLATINUM_EAGLE_OUNCE = """
1997-2008 - W!
2009-2013 W!
2014-2025 - W!
"""

PLATINUM_EAGLE_FRACTION = """
1997-2008 - W!
"""


def bullion(name, start, end, denom, metal, ounces, notes, text, mintages=None):
    return Type(name, start, end, denom, metal, ounces, notes, table(text, (), mintages))


def us_bullion():
    eagle_notes = ("American Gold Eagle, 91.67% gold. Obverse after Augustus Saint-Gaudens' double eagle; the "
                   "family of eagles by Miley Busiek until the eagle's head of Jennie Norris (Type 2) in the middle "
                   "of 2021. Dated in Roman numerals from 1986 to 1991. The burnished and reverse proof ounces of "
                   "the 20th anniversary (2006) are listed.")
    plat_notes = ("American Platinum Eagle, 99.95% platinum; Statue of Liberty by John Mercanti. The reverse of "
                  "the bullion coins shows an eagle in flight; the proofs have a new reverse each year from 1998.")
    return [
        ("Silver Eagles", 1986, 0, 1.0, [
            bullion("One Ounce", 1986, 0, 1.0, SILVER, 1.0,
                    "American Silver Eagle, 99.9% silver: Adolph A. Weinman's Walking Liberty, the heraldic eagle "
                    "of John Mercanti until the landing eagle of Emily Damstra (Type 2) in the middle of 2021. "
                    "Of the burnished and reverse proof collector issues those of the 20th and 25th anniversaries "
                    "(2006, 2011) are listed. The 1995-W proof was sold only in the tenth anniversary set.",
                    SILVER_EAGLE, {(1995, "W"): "30,125"})], True),
        ("Gold Eagles", 1986, 0, 50.0, [
            bullion("One Ounce", 1986, 0, 50.0, GOLD, 1.0, eagle_notes, GOLD_EAGLE_OUNCE),
            bullion("Half Ounce", 1986, 0, 25.0, GOLD, 0.5, eagle_notes, GOLD_EAGLE_FRACTION),
            bullion("Quarter Ounce", 1986, 0, 10.0, GOLD, 0.25, eagle_notes, GOLD_EAGLE_FRACTION),
            bullion("Tenth Ounce", 1986, 0, 5.0, GOLD, 0.1, eagle_notes, GOLD_EAGLE_FRACTION)], True),
        ("Platinum Eagles", 1997, 0, 100.0, [
            bullion("One Ounce", 1997, 0, 100.0, PLATINUM, 1.0,
                    plat_notes + " No bullion coins from 2009 to 2013.", PLATINUM_EAGLE_OUNCE),
            bullion("Half Ounce", 1997, 2008, 50.0, PLATINUM, 0.5, plat_notes, PLATINUM_EAGLE_FRACTION),
            bullion("Quarter Ounce", 1997, 2008, 25.0, PLATINUM, 0.25, plat_notes, PLATINUM_EAGLE_FRACTION),
            bullion("Tenth Ounce", 1997, 2008, 10.0, PLATINUM, 0.1, plat_notes, PLATINUM_EAGLE_FRACTION)], True),
    ]


def canada_bullion():
    every = lambda a: "%d-%d -" % (a, PRESENT)
    gold_notes = "Gold Maple Leaf: 99.99% gold (99.9% until 1982), a sugar maple leaf on the reverse."
    return [
        ("Gold Maple Leafs", 1979, 0, 50.0, [
            bullion("One Ounce", 1979, 0, 50.0, GOLD, 1.0, gold_notes, every(1979)),
            bullion("Half Ounce", 1986, 0, 20.0, GOLD, 0.5, gold_notes, every(1986)),
            bullion("Quarter Ounce", 1982, 0, 10.0, GOLD, 0.25, gold_notes, every(1982)),
            bullion("Tenth Ounce", 1982, 0, 5.0, GOLD, 0.1, gold_notes, every(1982)),
            bullion("Twentieth Ounce", 1993, 0, 1.0, GOLD, 0.05, gold_notes, every(1993))], True),
        ("Silver Maple Leafs", 1988, 0, 5.0, [
            bullion("One Ounce", 1988, 0, 5.0, SILVER, 1.0,
                    "Silver Maple Leaf: 99.99% silver; from 2014 with radial lines and a micro-engraved security "
                    "mark.", every(1988))], True),
        ("Platinum Maple Leafs", 1988, 0, 50.0, [
            bullion("One Ounce", 1988, 1999, 50.0, PLATINUM, 1.0,
                    "Platinum Maple Leaf: 99.95% platinum. The first series ended in 1999; the later issues, "
                    "from 2009, are not listed.", "1988-1999 -")], True),
    ]


# ---------------------------------------------------------------------------
# Canada: the coins of the Royal Canadian Mint carry no mint mark; H is the
# mark of the Heaton mint in Birmingham, which struck part of the coinage
# before 1908. The Province of Canada issued the coins of 1858 and 1859.

CAN_CENTS = {
    "Victoria": """
1858 -
1859 - | 9 Over 8: -
1876 H
1881-1882 H
1884 -
1886-1888 -
1890 H
1891-1897 -
1898 H
1899 -
1900 - H
1901 -
""",
    "Edward VII": """
1902-1906 -
1907 - H
1908-1910 -
""",
    "George V, Large": """
1911-1920 -
""",
    "George V, Small": """
1920-1935 -
1936 - | Dot: -
""",
    "George VI": """
1937-1946 -
1947 - | Maple Leaf: -
1948-1952 -
""",
}

CAN_FIVE = {
    "Victoria": """
1858 - | Large Date Over Small Date: -
1870-1871 -
1872 H
1874-1875 H
1880-1883 H
1884-1889 -
1890 H
1891-1894 -
1896-1901 -
""",
    "Edward VII": """
1902-1903 - H
1904-1910 -
""",
    "George V, Sterling": """
1911-1919 -
""",
    "George V, Silver": """
1920-1921 -
""",
    "George V, Nickel": """
1922-1925 -
1926 | Near 6: - | Far 6: -
1927-1936 -
""",
    "George VI": """
1937-1941 -
1942 | Nickel: - | Tombac: -
1943-1946 -
1947 - | Maple Leaf: - | Dot: -
1948-1950 -
1951 - | Nickel Bicentennial: -
1952 -
""",
}

CAN_TEN = {
    "Victoria": """
1858 -
1870 -
1871 - H
1872 H
1874-1875 H
1880-1883 H
1884-1889 -
1890 H
1891-1892 -
1893 | Flat Top 3: - | Round Top 3: -
1894 -
1896 -
1898-1901 -
""",
    "Edward VII": """
1902-1903 - H
1904-1910 -
""",
    "George V, Sterling": """
1911-1919 -
""",
    "George V": """
1920-1921 -
1928-1935 -
1936 - | Dot: -
""",
    "George VI": """
1937-1946 -
1947 - | Maple Leaf: -
1948-1952 -
""",
}

CAN_TWENTY_FIVE = {
    "Victoria": """
1870 -
1871 - H
1872 H
1874-1875 H
1880-1883 H
1885-1889 -
1890 H
1891-1894 -
1899-1901 -
""",
    "Edward VII": """
1902 - H
1903-1910 -
""",
    "George V, Sterling": """
1911-1919 -
""",
    "George V": """
1920-1921 -
1927-1935 -
1936 - | Dot: -
""",
    "George VI": """
1937-1946 -
1947 - | Maple Leaf: -
1948-1952 -
""",
}

CAN_FIFTY = {
    "Victoria": """
1870 -
1871 - H
1872 H
1881 H
1888 -
1890 H
1892 -
1894 -
1898-1901 -
""",
    "Edward VII": """
1902 -
1903 H
1904-1910 -
""",
    "George V, Sterling": """
1911-1914 -
1916-1919 -
""",
    "George V": """
1920-1921 -
1929 -
1931-1932 -
1934 -
1936 -
""",
    "George VI": """
1937-1946 -
1947 | Straight 7: - | Curved 7: - | Maple Leaf, Straight 7: - | Maple Leaf, Curved 7: -
1948-1952 -
""",
}

CAN_DOLLARS = {
    "George V, Voyageur": """
1935-1936 -
""",
    "George VI, Voyageur": """
1937-1938 -
1939 -   # Royal Visit
1945-1946 -
1947 | Pointed 7: - | Blunt 7: - | Maple Leaf: -
1948 -
1949 -   # Newfoundland
1950-1952 -
""",
}

CAN_MINTAGES = {
    ("Cents", "Victoria"): {(1858, P): "421,000"},
    ("Dollars", "George VI, Voyageur"): {(1948, P): "18,780"},
}


def can_type(cname, tables, name, start, end, denom, metal, weight, notes):
    return Type(name, start, end, denom, metal, weight, notes,
                table(tables[name], (), CAN_MINTAGES.get((cname, name))))


def canada():
    cats = []
    ott = always(P)
    c = CAN_CENTS
    cents = [
        can_type("Cents", c, "Victoria", 1858, 1901, 0.01, BRONZE, 4.54,
                 "Large cent with the laureate head of Queen Victoria, first of the Province of Canada (1858 and "
                 "1859, 4.54 g), then of the Dominion from 1876 (5.67 g)."),
        can_type("Cents", c, "Edward VII", 1902, 1910, 0.01, BRONZE, 5.67, "Large cent with the crowned "
                 "effigy of King Edward VII by George W. de Saulles."),
        can_type("Cents", c, "George V, Large", 1911, 1920, 0.01, BRONZE, 5.67,
                 "Large cent of King George V by Sir Bertram Mackennal. The legend of 1911 lacked DEI GRA "
                 "(the 'Godless' coins); it was restored in 1912."),
        can_type("Cents", c, "George V, Small", 1920, 1936, 0.01, BRONZE, 3.24,
                 "The small cent replaced the large cent in 1920. Effigy of King George V by Sir Bertram "
                 "Mackennal. The cents with a dot below the date were struck in 1937 from dies of 1936, before "
                 "those of George VI were ready; few are known."),
        can_type("Cents", c, "George VI", 1937, 1952, 0.01, BRONZE, 3.24,
                 "Maple twig reverse by George E. Kruger Gray. Cents struck in 1948 before dies with the new "
                 "legend (without ET IND:IMP:, India having become independent) were ready are dated 1947 with "
                 "a small maple leaf after the date."),
        Type("Elizabeth II", 1953, 2012, 0.01, BRONZE, 3.24,
             "Maple twig reverse. Bronze until 1996, then copper-plated zinc (1997 to 1999) and copper-plated "
             "steel (2000 onwards). Production ended in 2012. The 1967 cent shows a rock dove for the centennial "
             "of Confederation.",
             coins([y for y in yrs(1953, 2012) if y != 1967], ott) + [(1967, P, "Centennial, Rock Dove", "?", True, False)]),
    ]
    cats.append(("Cents", 1858, 2012, 0.01, cents))

    def reign(name, start, end, denom, metal, weight, notes, skip=(), variety=None):
        extra = [(variety[0], P, variety[1], "?", True, False)] if variety else []
        years = [y for y in yrs(start, min(end or PRESENT, PRESENT), skip) if not variety or y != variety[0]]
        return Type(name, start, end, denom, metal, weight, notes, coins(years, ott) + extra)

    f = CAN_FIVE
    five = [
        can_type("Five Cents", f, "Victoria", 1858, 1901, 0.05, SILVER, 1.16,
                 "Small silver coin, sterling (92.5%) silver, with the laureate head of Queen Victoria."),
        can_type("Five Cents", f, "Edward VII", 1902, 1910, 0.05, SILVER, 1.16,
                 "Sterling silver. Struck in London before the Ottawa mint opened in 1908, and at Birmingham (H) "
                 "in 1902 and 1903."),
        can_type("Five Cents", f, "George V, Sterling", 1911, 1919, 0.05, SILVER, 1.17,
                 "Sterling (92.5%) silver, effigy of King George V."),
        can_type("Five Cents", f, "George V, Silver", 1920, 1921, 0.05, SILVER, 1.17,
                 "80% silver. Nearly all the coins of 1921 were melted when the nickel five cents replaced them."),
        can_type("Five Cents", f, "George V, Nickel", 1922, 1936, 0.05, NICKEL, 4.54,
                 "The first Canadian five cents in nickel, replacing the small silver coin. In 1926 the 6 stands "
                 "near the maple leaf or, on a second die, farther from it."),
        can_type("Five Cents", f, "George VI", 1937, 1952, 0.05, NICKEL, 4.54,
                 "Beaver reverse by George E. Kruger Gray. Wartime coins of tombac (1942, 1943) and chrome-plated "
                 "steel (1944, 1945) are twelve-sided; the Victory design of 1943 to 1945 shows a torch and V. "
                 "The 1951 commemorative marks the bicentennial of the isolation of nickel."),
        reign("Elizabeth II", 1953, 2023, 0.05, NICKEL, 4.54,
              "Beaver reverse. Nickel until 1981, then copper-nickel; multi-ply nickel-plated steel from 2000. "
              "The 1967 coin shows a rabbit for the centennial of Confederation.",
              variety=(1967, "Centennial, Rabbit")),
        reign("Charles III", 2023, 0, 0.05, NICKEL, 3.95,
              "Beaver reverse; effigy of King Charles III by Steven Rosati."),
    ]
    cats.append(("Five Cents", 1858, 0, 0.05, five))

    t = CAN_TEN
    ten = [
        can_type("Ten Cents", t, "Victoria", 1858, 1901, 0.10, SILVER, 2.32,
                 "Sterling (92.5%) silver, laureate head of Queen Victoria. In 1893 the top of the 3 is flat or "
                 "round."),
        can_type("Ten Cents", t, "Edward VII", 1902, 1910, 0.10, SILVER, 2.32, "Sterling silver."),
        can_type("Ten Cents", t, "George V, Sterling", 1911, 1919, 0.10, SILVER, 2.33,
                 "Sterling (92.5%) silver, effigy of King George V."),
        can_type("Ten Cents", t, "George V", 1920, 1936, 0.10, SILVER, 2.33,
                 "80% silver. The coins with a dot below the date were struck in 1937 from dies of 1936; very "
                 "few are known."),
        can_type("Ten Cents", t, "George VI", 1937, 1952, 0.10, SILVER, 2.33,
                 "The schooner Bluenose by Emanuel Hahn. 80% silver. The coins with a maple leaf after 1947 "
                 "were struck in 1948."),
        reign("Elizabeth II, Silver", 1953, 1967, 0.10, SILVER, 2.33,
              "The Bluenose. 80% silver. The 1967 coin shows a mackerel.", variety=(1967, "Centennial, Mackerel")),
        reign("Elizabeth II, 50% Silver", 1967, 1968, 0.10, SILVER, 2.33,
              "50% silver, struck from part of 1967 into 1968.", variety=(1967, "Centennial, Mackerel")),
        reign("Elizabeth II", 1968, 2023, 0.10, NICKEL, 2.07,
              "The Bluenose. Nickel from 1968, multi-ply plated steel from 2000."),
        reign("Charles III", 2023, 0, 0.10, NICKEL, 1.75, "The Bluenose; effigy of King Charles III."),
    ]
    cats.append(("Ten Cents", 1858, 0, 0.10, ten))

    cats.append(("Twenty Cents", 1858, 1858, 0.20, [
        Type("Victoria", 1858, 1858, 0.20, SILVER, 4.67,
             "Struck for the Province of Canada in 1858 only; replaced by the twenty-five cents in 1870 because "
             "it was confused with the British shilling. Sterling silver.",
             table("1858 -"))]))

    q = CAN_TWENTY_FIVE
    quarter = [
        can_type("Twenty-Five Cents", q, "Victoria", 1870, 1901, 0.25, SILVER, 5.81,
                 "Sterling (92.5%) silver, laureate head of Queen Victoria."),
        can_type("Twenty-Five Cents", q, "Edward VII", 1902, 1910, 0.25, SILVER, 5.81, "Sterling silver."),
        can_type("Twenty-Five Cents", q, "George V, Sterling", 1911, 1919, 0.25, SILVER, 5.83,
                 "Sterling (92.5%) silver, effigy of King George V."),
        can_type("Twenty-Five Cents", q, "George V", 1920, 1936, 0.25, SILVER, 5.83,
                 "80% silver. The coins with a dot below the date were struck in 1937 from dies of 1936."),
        can_type("Twenty-Five Cents", q, "George VI", 1937, 1952, 0.25, SILVER, 5.83,
                 "Caribou head by Emanuel Hahn. 80% silver. The coins with a maple leaf after 1947 were struck "
                 "in 1948."),
        reign("Elizabeth II, Silver", 1953, 1967, 0.25, SILVER, 5.83,
              "Caribou reverse. 80% silver. The 1967 coin shows a bobcat.", variety=(1967, "Centennial, Bobcat")),
        reign("Elizabeth II, 50% Silver", 1967, 1968, 0.25, SILVER, 5.83,
              "50% silver, struck from part of 1967 into 1968.", variety=(1967, "Centennial, Bobcat")),
        reign("Elizabeth II", 1968, 2023, 0.25, NICKEL, 5.07,
              "Caribou reverse. Nickel from 1968, multi-ply plated steel from 2000; many commemorative "
              "reverses were struck for circulation from 1992."),
        reign("Charles III", 2023, 0, 0.25, NICKEL, 4.4, "Caribou reverse; effigy of King Charles III."),
    ]
    cats.append(("Twenty-Five Cents", 1870, 0, 0.25, quarter))

    h = CAN_FIFTY
    half = [
        can_type("Fifty Cents", h, "Victoria", 1870, 1901, 0.50, SILVER, 11.62,
                 "Sterling (92.5%) silver, laureate head of Queen Victoria."),
        can_type("Fifty Cents", h, "Edward VII", 1902, 1910, 0.50, SILVER, 11.62, "Sterling silver."),
        can_type("Fifty Cents", h, "George V, Sterling", 1911, 1919, 0.50, SILVER, 11.66,
                 "Sterling (92.5%) silver, effigy of King George V."),
        can_type("Fifty Cents", h, "George V", 1920, 1936, 0.50, SILVER, 11.66,
                 "80% silver. Most of the 1921 coins were melted."),
        can_type("Fifty Cents", h, "George VI", 1937, 1952, 0.50, SILVER, 11.66,
                 "Canadian arms by George E. Kruger Gray. 80% silver. The 7 of 1947 is straight or curved, on "
                 "coins with and without the maple leaf struck in 1948."),
        reign("Elizabeth II, Silver", 1953, 1967, 0.50, SILVER, 11.66,
              "80% silver. The 1967 coin shows a howling wolf.", variety=(1967, "Centennial, Wolf")),
        reign("Elizabeth II", 1968, 2023, 0.50, NICKEL, 8.1,
              "Nickel from 1968, multi-ply plated steel from 2000."),
    ]
    cats.append(("Fifty Cents", 1870, 0, 0.50, half))

    d = CAN_DOLLARS
    dollar = [
        can_type("Dollars", d, "George V, Voyageur", 1935, 1936, 1.0, SILVER, 23.33,
                 "The first Canadian silver dollar, for the silver jubilee of George V; voyageur and canoe by "
                 "Emanuel Hahn. 80% silver."),
        can_type("Dollars", d, "George VI, Voyageur", 1937, 1952, 1.0, SILVER, 23.33,
                 "80% silver. None from 1940 to 1944. The 1939 dollar marks the royal visit (the Parliament "
                 "buildings), the 1949 dollar the entry of Newfoundland (the Matthew). The 1948 dollar, struck "
                 "after the new dies arrived late in the year, is the key of the series."),
        reign("Elizabeth II, Silver Voyageur", 1953, 1967, 1.0, SILVER, 23.33,
              "80% silver. The 1967 coin shows a Canada goose.", variety=(1967, "Centennial, Goose")),
        reign("Elizabeth II, Voyageur", 1968, 1986, 1.0, NICKEL, 15.62,
              "Nickel, smaller than the silver dollar."),
        reign("Elizabeth II, Loon", 1987, 2023, 1.0, OTHER, 7.0,
              "The 'loonie': eleven-sided, aureate bronze-plated nickel, then multi-ply brass-plated steel from "
              "2012; common loon by Robert-Ralph Carmichael."),
        reign("Charles III, Loon", 2023, 0, 1.0, OTHER, 6.27, "Effigy of King Charles III."),
    ]
    cats.append(("Dollars", 1935, 0, 1.0, dollar))

    two = [
        reign("Elizabeth II, Polar Bear", 1996, 2023, 2.0, OTHER, 7.3,
              "The 'toonie': bimetallic, a nickel ring around an aluminium-bronze core; polar bear by Brent "
              "Townsend."),
        reign("Charles III, Polar Bear", 2023, 0, 2.0, OTHER, 6.92, "Effigy of King Charles III."),
    ]
    cats.append(("Two Dollars", 1996, 0, 2.0, two))
    cats += canada_bullion()
    return ("CAN", "Canada", "Dollar", cats)



# ---------------------------------------------------------------------------
# United Kingdom, decimal coins from 1968. The Royal Mint puts no mint mark
# on them. A proof of every coin in issue is in the annual proof set from
# 1971, and an uncirculated one in the annual set from 1982; before 1982 a
# regular strike is listed only for the years in which coins were struck for
# circulation, and years of which that is not certain are left out.

# Years before 1982 with coins struck for circulation; proofs only in
# UK_PROOF_ONLY.
UK_CIRCULATION = {
    0.005: [1971] + yrs(1973, 1981),
    0.01: [1971] + yrs(1973, 1981),
    0.02: [1971] + yrs(1975, 1981),
    0.05: yrs(1968, 1971) + [1975] + yrs(1977, 1980),
    0.10: yrs(1968, 1971) + yrs(1973, 1977) + yrs(1979, 1981),
    0.50: [1969, 1970] + yrs(1976, 1981),
}
UK_PROOF_ONLY = {0.005: [1972], 0.50: [1971, 1972, 1974, 1975]}


def uk_coins(denom, years, varieties=None):
    out = []
    for y in years:
        if y < 1982 and y not in UK_CIRCULATION.get(denom, []) and y not in UK_PROOF_ONLY.get(denom, []):
            continue
        regular = y >= 1982 or y in UK_CIRCULATION.get(denom, [])
        for v in (varieties or {}).get(y, [""]):
            out.append((y, P, v, "?", regular, y >= 1971))
    return out


def uk_series(denom, metal, weight, portraits, notes=""):
    """Definitive types, one per portrait and reverse: (name, start, end,
    weight or None, note)."""
    out = []
    for (name, start, end, w, note, *rest) in portraits:
        coin_years = rest[0] if rest else yrs(start, end or 2023)
        varieties = rest[1] if len(rest) > 1 else None
        out.append(Type(name, start, end, denom, metal, w or weight, (note + " " + notes).strip(),
                        uk_coins(denom, coin_years, varieties)))
    return out


MACHIN_NEW = "Effigy of Queen Elizabeth II by Arnold Machin; the value as NEW PENCE (NEW PENNY)."
MACHIN = "Effigy by Arnold Machin; the word NEW left off from 1982."
MAKLOUF = "Effigy by Raphael Maklouf."
RANK_BROADLEY = "Effigy by Ian Rank-Broadley."
SHIELD = "Effigy by Ian Rank-Broadley; a part of the Royal Shield by Matthew Dent on the reverse."
CLARK = "Effigy by Jody Clark; the Royal Shield reverse of Matthew Dent."
CHARLES = "Effigy of King Charles III by Martin Jennings and a new reverse of British flora and fauna. " \
          "Only the coins of 2023 are listed."
IRONSIDE = "Reverse by Christopher Ironside."


def uk_bronze(denom, first_note):
    return uk_series(denom, BRONZE, 3.56 if denom == 0.01 else 7.12, [
        ("Machin, NEW", 1971, 1981, None, MACHIN_NEW + " " + first_note),
        ("Machin", 1982, 1984, None, MACHIN),
        ("Maklouf", 1985, 1997, None, MAKLOUF + " Copper-plated steel from 1992."),
        ("Rank-Broadley", 1998, 2008, None, RANK_BROADLEY + " Copper-plated steel."),
        ("Rank-Broadley, Shield", 2008, 2015, None, SHIELD),
        ("Clark", 2015, 2022, None, CLARK),
        ("Charles III", 2023, 0, None, CHARLES, [2023]),
    ])


def uk():
    cats = []
    cats.append(("Half Penny", 1971, 1984, 0.005, uk_series(0.005, BRONZE, 1.78, [
        ("Machin, NEW", 1971, 1981, None, MACHIN_NEW + " Crown reverse by Christopher Ironside. The coins "
         "of 1972 were struck as proofs only."),
        ("Machin", 1982, 1984, None, MACHIN + " The halfpenny was withdrawn in 1984; the coins of that year "
         "were struck for the sets only."),
    ])))
    cats.append(("One Penny", 1971, 0, 0.01, uk_bronze(0.01, "Portcullis reverse by Christopher Ironside. "
                                                       "The coins of 1972 are not listed.")))
    cats.append(("Two Pence", 1971, 0, 0.02, uk_bronze(0.02, "Prince of Wales's feathers by Christopher "
                                                      "Ironside. The coins of 1972 to 1974 are not listed.")))
    cats.append(("Five Pence", 1968, 0, 0.05, uk_series(0.05, NICKEL, 5.65, [
        ("Machin, NEW", 1968, 1981, None, MACHIN_NEW + " Crowned thistle by Christopher Ironside; issued in "
         "1968 ahead of decimalisation, the size of the shilling. Cupronickel. The coins of 1972 to 1974, "
         "1976 and 1981 are not listed."),
        ("Machin", 1982, 1984, None, MACHIN + " Cupronickel."),
        ("Maklouf, Large", 1985, 1989, None, MAKLOUF + " The large coin, replaced in 1990."),
        ("Maklouf", 1990, 1997, 3.25, MAKLOUF + " The smaller coin of 1990. Cupronickel."),
        ("Rank-Broadley", 1998, 2008, 3.25, RANK_BROADLEY + " " + IRONSIDE),
        ("Rank-Broadley, Shield", 2008, 2015, 3.25, SHIELD + " Nickel-plated steel from 2012."),
        ("Clark", 2015, 2022, 3.25, CLARK),
        ("Charles III", 2023, 0, 3.25, CHARLES, [2023]),
    ])))
    cats.append(("Ten Pence", 1968, 0, 0.10, uk_series(0.10, NICKEL, 11.31, [
        ("Machin, NEW", 1968, 1981, None, MACHIN_NEW + " Crowned lion by Christopher Ironside; issued in "
         "1968, the size of the florin. Cupronickel. The coins of 1972 and 1978 are not listed."),
        ("Machin", 1982, 1984, None, MACHIN + " Cupronickel."),
        ("Maklouf, Large", 1985, 1991, None, MAKLOUF + " The large coin, replaced in 1992."),
        ("Maklouf", 1992, 1997, 6.5, MAKLOUF + " The smaller coin of 1992. Cupronickel."),
        ("Rank-Broadley", 1998, 2008, 6.5, RANK_BROADLEY + " " + IRONSIDE),
        ("Rank-Broadley, Shield", 2008, 2015, 6.5, SHIELD + " Nickel-plated steel from 2012."),
        ("Clark", 2015, 2022, 6.5, CLARK),
        ("Charles III", 2023, 0, 6.5, CHARLES, [2023]),
    ])))
    cats.append(("Twenty Pence", 1982, 0, 0.20, uk_series(0.20, NICKEL, 5.0, [
        ("Machin", 1982, 1984, None, MACHIN + " The seven-sided twenty pence of 1982, crowned rose by "
         "William Gardner. Cupronickel."),
        ("Maklouf", 1985, 1997, None, MAKLOUF),
        ("Rank-Broadley", 1998, 2008, None, RANK_BROADLEY + " Crowned rose by William Gardner."),
        ("Rank-Broadley, Shield", 2008, 2015, None, SHIELD + " Some coins of 2008 were struck without a "
         "date, which is not listed."),
        ("Clark", 2015, 2022, None, CLARK),
        ("Charles III", 2023, 0, None, CHARLES, [2023]),
    ])))
    cats.append(("Fifty Pence", 1969, 0, 0.50, uk_series(0.50, NICKEL, 13.5, [
        ("Machin, NEW", 1969, 1981, None, MACHIN_NEW + " The seven-sided fifty pence of 1969, Britannia by "
         "Christopher Ironside. Cupronickel. The coins of 1971, 1972, 1974 and 1975 are proofs."),
        ("Machin", 1982, 1984, None, MACHIN),
        ("Maklouf, Large", 1985, 1997, None, MAKLOUF + " The large coin, replaced late in 1997. The coins of "
         "1992 and 1993 are not listed.", [y for y in yrs(1985, 1997) if y not in (1992, 1993)]),
        ("Maklouf", 1997, 1997, 8.0, MAKLOUF + " The smaller coin of 1997."),
        ("Rank-Broadley", 1998, 2008, 8.0, RANK_BROADLEY + " Britannia by Christopher Ironside."),
        ("Rank-Broadley, Shield", 2008, 2015, 8.0, SHIELD),
        ("Clark", 2015, 2022, 8.0, CLARK),
        ("Charles III", 2023, 0, 8.0, CHARLES, [2023]),
    ])))
    round_designs = {2008: ["Royal Arms", "Royal Shield"], 2010: ["London", "Belfast", "Royal Shield"],
                     2011: ["Edinburgh", "Cardiff", "Royal Shield"],
                     2013: ["England", "Wales", "Royal Shield"],
                     2014: ["Scotland", "Northern Ireland", "Royal Shield"]}
    cats.append(("One Pound", 1983, 0, 1.0, uk_series(1.0, OTHER, 9.5, [
        ("Round, Machin", 1983, 1984, None, MACHIN + " The round pound of nickel-brass with a lettered edge: "
         "the Royal Arms (1983), the Scottish thistle (1984)."),
        ("Round, Maklouf", 1985, 1997, None, MAKLOUF + " A reverse for each nation in turn: the Welsh leek "
         "(1985, 1990), Northern Irish flax (1986, 1991), English oak (1987, 1992), the crowned shield "
         "(1988), the Scottish thistle (1989), the Royal Arms (1993), the Scottish lion (1994), the Welsh "
         "dragon (1995), the Northern Irish Celtic cross (1996), the English three lions (1997)."),
        ("Round, Rank-Broadley", 1998, 2015, None, RANK_BROADLEY + " The Royal Arms and the designs of the "
         "nations again, the four bridges (2004 to 2007), the Royal Shield of Matthew Dent from 2008, the "
         "capital cities (2010, 2011) and the floral emblems (2013, 2014).", yrs(1998, 2015), round_designs),
        ("Round, Clark", 2015, 2016, None, "Effigy by Jody Clark. The round pound was withdrawn in 2017."),
        ("Twelve-Sided, Clark", 2016, 2022, 8.75, "The twelve-sided bimetallic pound of 2016, issued in 2017; "
         "effigy by Jody Clark, the emblems of the four nations by David Pearce."),
        ("Twelve-Sided, Charles III", 2023, 0, 8.75, CHARLES, [2023]),
    ])))
    cats.append(("Two Pounds", 1997, 0, 2.0, uk_series(2.0, OTHER, 12.0, [
        ("Maklouf", 1997, 1997, None, "The bimetallic two pounds, dated 1997 and issued in 1998: a "
         "cupronickel centre in a nickel-brass ring, the Technology reverse by Bruce Rushin. " + MAKLOUF),
        ("Rank-Broadley", 1998, 2015, None, RANK_BROADLEY + " The Technology reverse; the edge reads "
         "STANDING ON THE SHOULDERS OF GIANTS."),
        ("Clark", 2015, 2022, None, "Effigy by Jody Clark; Britannia by Antony Dufort."),
        ("Charles III", 2023, 0, None, CHARLES, [2023]),
    ])))

    def commems(name, start, end, denom, metal, weight, note, designs):
        return Type(name, start, end, denom, metal, weight, note,
                    [(y, P, v, mintage, True, False) for (y, v, mintage) in designs])

    fifty = [
        commems("Machin", 1973, 1973, 0.5, NICKEL, 13.5,
                "The entry into the European Economic Community: nine clasped hands by David Wynne.",
                [(1973, "EEC", "?")]),
        commems("Maklouf", 1994, 1994, 0.5, NICKEL, 13.5, "The fiftieth anniversary of the Normandy landings. "
                "The fifty pence of the British presidency of the European Council, dated 1992 1993, is not "
                "listed.", [(1994, "D-Day", "?")]),
        commems("Rank-Broadley", 1998, 2014, 0.5, NICKEL, 8.0,
                "The commemorative and circulating designs with the effigy by Ian Rank-Broadley; the "
                "Olympic sports of 2011 are not listed. The Kew Gardens pagoda of 2009 is the rarest of the "
                "circulating fifty pence.",
                [(1998, "EU Presidency", "?"), (1998, "NHS", "?"), (2000, "Public Libraries", "?"),
                 (2003, "Suffragettes", "?"), (2004, "Roger Bannister", "?"), (2005, "Samuel Johnson", "?"),
                 (2006, "Victoria Cross", "?"), (2006, "Victoria Cross, Heroic Acts", "?"),
                 (2007, "Scouting", "?"), (2009, "Kew Gardens", "210,000"), (2010, "Girlguiding", "?"),
                 (2011, "WWF", "?"), (2013, "Christopher Ironside", "?"), (2013, "Benjamin Britten", "?"),
                 (2014, "Commonwealth Games Glasgow", "?")]),
        commems("Clark", 2016, 2020, 0.5, NICKEL, 8.0,
                "The commemorative and circulating designs with the effigy by Jody Clark.",
                [(2016, "Battle of Hastings", "?"), (2016, "Team GB", "?"), (2016, "Beatrix Potter", "?"),
                 (2016, "Peter Rabbit", "?"), (2016, "Jemima Puddle-Duck", "?"), (2016, "Mrs. Tiggy-Winkle", "?"),
                 (2016, "Squirrel Nutkin", "?"), (2017, "Isaac Newton", "?"), (2017, "Peter Rabbit", "?"),
                 (2017, "Tom Kitten", "?"), (2017, "Benjamin Bunny", "?"), (2017, "Mr. Jeremy Fisher", "?"),
                 (2018, "Representation of the People Act", "?"), (2018, "Peter Rabbit", "?"),
                 (2018, "Flopsy Bunny", "?"), (2018, "Mrs. Tittlemouse", "?"),
                 (2018, "The Tailor of Gloucester", "?"), (2018, "Paddington at the Station", "?"),
                 (2018, "Paddington at the Palace", "?"), (2019, "Stephen Hawking", "?"),
                 (2019, "Sherlock Holmes", "?"), (2019, "The Gruffalo", "?"),
                 (2019, "Paddington at the Tower", "?"), (2019, "Paddington at St Paul's", "?"),
                 (2020, "Withdrawal from the EU", "?"), (2020, "Diversity Built Britain", "?")]),
        commems("Charles III", 2022, 2023, 0.5, NICKEL, 8.0,
                "The first coins of King Charles III: the memorial to Queen Elizabeth II and the coronation.",
                [(2022, "Queen Elizabeth II Memorial", "?"), (2023, "Coronation", "?")]),
    ]
    two = [
        commems("Maklouf, Nickel-Brass", 1986, 1996, 2.0, OTHER, 15.98,
                "The first two pounds, of nickel-brass, struck for commemorations only.",
                [(1986, "Commonwealth Games", "?"), (1989, "Bill of Rights", "?"), (1989, "Claim of Right", "?"),
                 (1994, "Bank of England", "?"), (1995, "Peace", "?"), (1995, "United Nations", "?"),
                 (1996, "Football", "?")]),
        commems("Rank-Broadley", 1999, 2014, 2.0, OTHER, 12.0,
                "Bimetallic commemorative two pounds with the effigy by Ian Rank-Broadley.",
                [(1999, "Rugby World Cup", "?"), (2001, "Marconi", "?"),
                 (2002, "Commonwealth Games, England", "?"), (2002, "Commonwealth Games, Scotland", "?"),
                 (2002, "Commonwealth Games, Wales", "?"), (2002, "Commonwealth Games, Northern Ireland", "?"),
                 (2003, "DNA Double Helix", "?"), (2004, "Trevithick Steam Locomotive", "?"),
                 (2005, "Gunpowder Plot", "?"), (2005, "End of World War II", "?"),
                 (2006, "Brunel, Portrait", "?"), (2006, "Brunel, Achievements", "?"),
                 (2007, "Act of Union", "?"), (2007, "Abolition of the Slave Trade", "?"),
                 (2008, "London 1908 Olympics", "?"), (2008, "Olympic Handover", "?"),
                 (2009, "Robert Burns", "?"), (2009, "Charles Darwin", "?"),
                 (2010, "Florence Nightingale", "?"), (2011, "Mary Rose", "?"), (2011, "King James Bible", "?"),
                 (2012, "Charles Dickens", "?"), (2012, "Olympic Handover to Rio", "?"),
                 (2013, "London Underground, Roundel", "?"), (2013, "London Underground, Train", "?"),
                 (2013, "Guinea", "?"), (2014, "First World War Outbreak", "?"), (2014, "Trinity House", "?")]),
        commems("Clark", 2016, 2019, 2.0, OTHER, 12.0,
                "Bimetallic commemorative two pounds with the effigy by Jody Clark.",
                [(2016, "Shakespeare, Comedies", "?"), (2016, "Shakespeare, Histories", "?"),
                 (2016, "Shakespeare, Tragedies", "?"), (2016, "Great Fire of London", "?"),
                 (2016, "First World War Army", "?"), (2017, "Jane Austen", "?"),
                 (2017, "First World War Aviation", "?"), (2018, "Frankenstein", "?"),
                 (2018, "Royal Air Force", "?"), (2018, "Armistice", "?"), (2019, "Samuel Pepys", "?"),
                 (2019, "Wedgwood", "?"), (2019, "D-Day", "?")]),
    ]
    cats.append(("Fifty Pence Commemoratives", 1973, 0, 0.5, fifty, False, True))
    cats.append(("Two Pounds Commemoratives", 1986, 0, 2.0, two, False, True))
    return ("GBR", "United Kingdom", "Pound", cats)



# ---------------------------------------------------------------------------
# The euro. Every issuer strikes the eight circulation coins each year, for
# circulation or for its annual uncirculated set; the years of an issuer
# listed here are those of which that is certain, and years or coins that
# are not are left out (EURO_NOTES tells which). Mint marks are listed
# where they tell coins of one year apart: Germany's five mints (A Berlin,
# D Munich, F Stuttgart, G Karlsruhe, J Hamburg) and the Greek two euro of
# 2002 struck in Finland (S). The mark of an issuer's only mint and the
# mint-master symbols on other euro coins are not listed. Proofs are not
# listed.

EURO_LAST = 2025

EURO_DENOMS = [  # (category, value, weight in grams)
    ("1 Euro Cent", 0.01, 2.30), ("2 Euro Cent", 0.02, 3.06), ("5 Euro Cent", 0.05, 3.92),
    ("10 Euro Cent", 0.10, 4.10), ("20 Euro Cent", 0.20, 5.74), ("50 Euro Cent", 0.50, 7.80),
    ("1 Euro", 1.0, 7.50), ("2 Euro", 2.0, 8.50),
]
EURO_METAL_NOTES = {
    0.01: "Copper-plated steel.", 0.02: "Copper-plated steel.", 0.05: "Copper-plated steel.",
    0.10: "Nordic gold (copper, aluminium, zinc, tin).", 0.20: "Nordic gold, with seven notches (the "
    "Spanish flower).", 0.50: "Nordic gold.", 1.0: "Bimetallic: a cupronickel centre in a nickel-brass ring.",
    2.0: "Bimetallic: a nickel-brass centre in a cupronickel ring; the edge lettered or fine-reeded.",
}
GERMAN_MINTS = ["A", "D", "F", "G", "J"]

# Each issuer: (abbreviation, name, first year, designs, options). designs
# maps a denomination group to its types (name, first year, last year or 0,
# last year listed); a group is "all", "cents" (1 to 5 cent), "middle" (10
# to 50 cent), "euro" (1 and 2 euro) or a single value.
ALL = (0.01, 0.02, 0.05, 0.10, 0.20, 0.50, 1.0, 2.0)
GROUPS = {"all": ALL, "cents": (0.01, 0.02, 0.05), "middle": (0.10, 0.20, 0.50), "euro": (1.0, 2.0),
          "low": (0.01, 0.02)}
for _d in ALL:
    GROUPS[_d] = (_d,)


def designs(*entries):
    """(group, name, start, end, last listed[, years left out])."""
    return list(entries)


EURO_ISSUERS = [
    ("AUT", "Austria", 2002, designs(
        (0.01, "Gentian", 2002, 0, EURO_LAST), (0.02, "Edelweiss", 2002, 0, EURO_LAST),
        (0.05, "Primula", 2002, 0, EURO_LAST), (0.10, "St. Stephen's Cathedral", 2002, 0, EURO_LAST),
        (0.20, "Belvedere Palace", 2002, 0, EURO_LAST), (0.50, "Secession Building", 2002, 0, EURO_LAST),
        (1.0, "Mozart", 2002, 0, EURO_LAST), (2.0, "Bertha von Suttner", 2002, 0, EURO_LAST))),
    ("BEL", "Belgium", 1999, designs(
        ("all", "Albert II", 1999, 2013, 2013), ("all", "Philippe", 2014, 0, EURO_LAST))),
    ("CYP", "Cyprus", 2008, designs(
        ("cents", "Mouflon", 2008, 0, EURO_LAST), ("middle", "Kyrenia Ship", 2008, 0, EURO_LAST),
        ("euro", "Idol of Pomos", 2008, 0, EURO_LAST))),
    ("EST", "Estonia", 2011, designs(("all", "Map of Estonia", 2011, 0, EURO_LAST))),
    ("FIN", "Finland", 1999, designs(
        ("cents", "Heraldic Lion", 1999, 0, EURO_LAST), ("middle", "Heraldic Lion", 1999, 0, EURO_LAST),
        (1.0, "Flying Swans", 1999, 0, EURO_LAST), (2.0, "Cloudberry", 1999, 0, EURO_LAST))),
    ("FRA", "France", 1999, designs(
        ("cents", "Marianne", 1999, 0, 2021), ("middle", "The Sower", 1999, 0, 2021),
        (1.0, "Tree of Life", 1999, 0, 2021), (2.0, "Tree of Life", 1999, 2021, 2021))),
    ("DEU", "Germany", 2002, designs(
        ("cents", "Oak Twig", 2002, 0, EURO_LAST), ("middle", "Brandenburg Gate", 2002, 0, EURO_LAST),
        ("euro", "Eagle", 2002, 0, EURO_LAST))),
    ("GRC", "Greece", 2002, designs(
        (0.01, "Athenian Trireme", 2002, 0, EURO_LAST), (0.02, "Corvette", 2002, 0, EURO_LAST),
        (0.05, "Tanker", 2002, 0, EURO_LAST), (0.10, "Rigas Feraios", 2002, 0, EURO_LAST),
        (0.20, "Ioannis Kapodistrias", 2002, 0, EURO_LAST), (0.50, "Eleftherios Venizelos", 2002, 0, EURO_LAST),
        (1.0, "Owl", 2002, 0, EURO_LAST), (2.0, "Europa and the Bull", 2002, 0, EURO_LAST))),
    ("IRL", "Ireland", 2002, designs(
        ("low", "Harp", 2002, 0, 2014), (0.05, "Harp", 2002, 0, EURO_LAST), ("middle", "Harp", 2002, 0, EURO_LAST),
        ("euro", "Harp", 2002, 0, EURO_LAST))),
    ("ITA", "Italy", 2002, designs(
        (0.01, "Castel del Monte", 2002, 0, 2017), (0.02, "Mole Antonelliana", 2002, 0, 2017),
        (0.05, "Colosseum", 2002, 0, EURO_LAST), (0.10, "Birth of Venus", 2002, 0, EURO_LAST),
        (0.20, "Unique Forms of Continuity in Space", 2002, 0, EURO_LAST),
        (0.50, "Marcus Aurelius", 2002, 0, EURO_LAST), (1.0, "Vitruvian Man", 2002, 0, EURO_LAST),
        (2.0, "Dante Alighieri", 2002, 0, EURO_LAST))),
    ("LVA", "Latvia", 2014, designs(
        ("cents", "Small Coat of Arms", 2014, 0, EURO_LAST), ("middle", "Large Coat of Arms", 2014, 0, EURO_LAST),
        ("euro", "Latvian Maiden", 2014, 0, EURO_LAST))),
    ("LTU", "Lithuania", 2015, designs(("all", "Vytis", 2015, 0, EURO_LAST))),
    ("LUX", "Luxembourg", 2002, designs(("all", "Grand Duke Henri", 2002, 0, EURO_LAST))),
    ("MLT", "Malta", 2008, designs(
        ("cents", "Mnajdra Temple Altar", 2008, 0, EURO_LAST), ("middle", "Coat of Arms", 2008, 0, EURO_LAST),
        ("euro", "Maltese Cross", 2008, 0, EURO_LAST))),
    ("NLD", "Netherlands", 1999, designs(
        ("all", "Beatrix", 1999, 2013, 2013), ("all", "Willem-Alexander", 2014, 0, EURO_LAST))),
    ("PRT", "Portugal", 2002, designs(
        ("cents", "Royal Seal of 1134", 2002, 0, EURO_LAST), ("middle", "Royal Seal of 1142", 2002, 0, EURO_LAST),
        ("euro", "Royal Seal of 1144", 2002, 0, EURO_LAST))),
    ("SVK", "Slovakia", 2009, designs(
        ("cents", "Krivan", 2009, 0, EURO_LAST), ("middle", "Bratislava Castle", 2009, 0, EURO_LAST),
        ("euro", "Double Cross", 2009, 0, EURO_LAST))),
    ("SVN", "Slovenia", 2007, designs(
        (0.01, "Stork", 2007, 0, EURO_LAST), (0.02, "Prince's Stone", 2007, 0, EURO_LAST),
        (0.05, "The Sower", 2007, 0, EURO_LAST), (0.10, "Plecnik's Parliament", 2007, 0, EURO_LAST),
        (0.20, "Lipizzaner Horses", 2007, 0, EURO_LAST), (0.50, "Triglav", 2007, 0, EURO_LAST),
        (1.0, "Primoz Trubar", 2007, 0, EURO_LAST), (2.0, "France Preseren", 2007, 0, EURO_LAST))),
    ("ESP", "Spain", 1999, designs(
        ("cents", "Santiago de Compostela Cathedral", 1999, 0, EURO_LAST),
        ("middle", "Miguel de Cervantes", 1999, 0, EURO_LAST),
        ("euro", "Juan Carlos I", 1999, 2009, 2009), ("euro", "Juan Carlos I, Second Portrait", 2010, 2014, 2014),
        ("euro", "Felipe VI", 2015, 0, EURO_LAST))),
    ("HRV", "Croatia", 2023, designs(
        ("cents", "Glagolitic Script", 2023, 0, EURO_LAST), ("middle", "Nikola Tesla", 2023, 0, EURO_LAST),
        (1.0, "Marten", 2023, 0, EURO_LAST), (2.0, "Map of Croatia", 2023, 0, EURO_LAST))),
    ("AND", "Andorra", 2014, designs(
        ("cents", "Pyrenean Chamois", 2014, 0, 2014), ("middle", "Santa Coloma", 2014, 0, 2014),
        (1.0, "Casa de la Vall", 2014, 0, 2014), (2.0, "Coat of Arms", 2014, 0, 2014))),
    ("MCO", "Monaco", 2007, []),
    ("SMR", "San Marino", 2002, designs(
        ("all", "First Series", 2002, 2016, 2016), ("all", "Second Series", 2017, 0, EURO_LAST))),
    ("VAT", "Vatican City", 2002, designs(
        ("all", "John Paul II", 2002, 2005, 2005), ("all", "Sede Vacante", 2005, 2005, 2005),
        ("all", "Benedict XVI", 2006, 2012, 2012), ("all", "Francis", 2014, 2016, 2016),
        ("all", "Francis, Coat of Arms", 2017, 2024, 2024))),
]

# Circulation coins struck for the annual sets only, marked as set coins.
EURO_SET_ONLY = {("FIN", 0.01), ("FIN", 0.02)}

EURO_NOTES = {
    "BEL": "Effigy of the King; the portrait and the arrangement of the stars were changed in 2008.",
    "FIN": "The one and two cent coins are struck for the sets only.",
    "FRA": "The coins from 2022 are not listed.",
    "IRL": "The one and two cent coins from 2015 are not listed.",
    "ITA": "The one and two cent coins from 2018 are not listed.",
    "AND": "Only the first coins, of 2014, are listed.",
    "VAT": "The coins of 2013 and of 2025 are not listed. The Sede Vacante coins of 2005 were issued in "
           "sets only.",
}
EURO_SET_ONLY_TYPES = {("VAT", "Sede Vacante")}

# The common two euro issues, struck by every member of the euro area of
# the year (the microstates do not take part).
EURO_COMMON = [
    (2007, "Treaty of Rome", ["AUT", "BEL", "FIN", "FRA", "DEU", "GRC", "IRL", "ITA", "LUX", "NLD", "PRT", "SVN",
                              "ESP"]),
    (2009, "Economic and Monetary Union", ["AUT", "BEL", "CYP", "FIN", "FRA", "DEU", "GRC", "IRL", "ITA", "LUX",
                                           "MLT", "NLD", "PRT", "SVK", "SVN", "ESP"]),
    (2012, "Ten Years of Euro Cash", ["AUT", "BEL", "CYP", "EST", "FIN", "FRA", "DEU", "GRC", "IRL", "ITA", "LUX",
                                      "MLT", "NLD", "PRT", "SVK", "SVN", "ESP"]),
    (2015, "EU Flag", ["AUT", "BEL", "CYP", "EST", "FIN", "FRA", "DEU", "GRC", "IRL", "ITA", "LVA", "LTU", "LUX",
                       "MLT", "NLD", "PRT", "SVK", "SVN", "ESP"]),
    (2022, "Erasmus Programme", ["AUT", "BEL", "CYP", "EST", "FIN", "FRA", "DEU", "GRC", "IRL", "ITA", "LVA", "LTU",
                                 "LUX", "MLT", "NLD", "PRT", "SVK", "SVN", "ESP"]),
]

# National two euro commemoratives: issuer -> [(year, subject)].
EURO_NATIONAL = {
    "DEU": [(2006, "Schleswig-Holstein"), (2007, "Mecklenburg-Vorpommern"), (2008, "Hamburg"),
            (2009, "Saarland"), (2010, "Bremen"), (2011, "North Rhine-Westphalia"), (2012, "Bavaria"),
            (2013, "Baden-Wurttemberg"), (2013, "Elysee Treaty"), (2014, "Lower Saxony"), (2015, "Hesse"),
            (2015, "German Unity"), (2016, "Saxony"), (2017, "Rhineland-Palatinate"), (2018, "Berlin"),
            (2018, "Helmut Schmidt"), (2019, "Bundesrat"), (2019, "Fall of the Berlin Wall"),
            (2020, "Brandenburg"), (2020, "Warsaw Genuflection"), (2021, "Saxony-Anhalt"), (2022, "Thuringia"),
            (2023, "Hamburg"), (2023, "Charlemagne"), (2024, "Mecklenburg-Vorpommern"),
            (2024, "Caspar David Friedrich")],
    "GRC": [(2004, "Athens Olympic Games")],
    "FIN": [(2004, "EU Enlargement"), (2005, "United Nations"), (2006, "Universal Suffrage"),
            (2007, "Independence"), (2008, "Human Rights"), (2009, "Autonomy"), (2010, "Finnish Currency"),
            (2011, "Bank of Finland"), (2012, "Helene Schjerfbeck")],
    "ITA": [(2004, "World Food Programme"), (2005, "European Constitution"), (2006, "Turin Winter Olympics"),
            (2008, "Human Rights"), (2009, "Louis Braille"), (2010, "Cavour"), (2011, "Italian Unification"),
            (2012, "Giovanni Pascoli"), (2013, "Giovanni Boccaccio"), (2013, "Giuseppe Verdi"),
            (2014, "Galileo Galilei"), (2014, "Carabinieri"), (2015, "Expo Milano"), (2015, "Dante Alighieri"),
            (2016, "Donatello"), (2016, "Plautus")],
    "BEL": [(2005, "Belgium-Luxembourg Union"), (2006, "Atomium"), (2008, "Human Rights"),
            (2009, "Louis Braille"), (2010, "EU Council Presidency"), (2011, "International Women's Day"),
            (2012, "Queen Elisabeth Competition"), (2013, "Royal Meteorological Institute"),
            (2014, "First World War"), (2014, "Red Cross")],
    "FRA": [(2008, "EU Council Presidency"), (2010, "Appeal of 18 June"), (2011, "Fete de la Musique"),
            (2012, "Abbe Pierre"), (2013, "Pierre de Coubertin"), (2013, "Elysee Treaty"), (2014, "D-Day"),
            (2014, "AIDS Day"), (2015, "Fete de la Federation"), (2015, "Peace in Europe"), (2016, "UEFA Euro 2016"),
            (2016, "Francois Mitterrand"), (2017, "Auguste Rodin"), (2017, "Pink Ribbon"), (2018, "Bleuet de France"),
            (2018, "Simone Veil")],
    "ESP": [(2005, "Don Quixote"), (2010, "Cordoba"), (2011, "Alhambra"), (2012, "Burgos Cathedral"),
            (2013, "El Escorial"), (2014, "Park Guell"), (2014, "Accession of Felipe VI"), (2015, "Altamira"),
            (2016, "Segovia Aqueduct"), (2017, "Santa Maria del Naranco"), (2018, "Santiago de Compostela"),
            (2018, "Felipe VI, 50th Birthday")],
    "LUX": [(2004, "Grand Duke Henri"), (2005, "Grand Dukes Henri and Adolphe"), (2006, "Hereditary Grand Duke "
            "Guillaume"), (2007, "Grand Ducal Palace"), (2008, "Berg Castle")],
    "AUT": [(2005, "State Treaty"), (2016, "Austrian National Bank"), (2018, "Republic of Austria")],
    "PRT": [(2007, "EU Council Presidency"), (2008, "Human Rights"), (2009, "Lusophony Games"),
            (2010, "Republic")],
    "NLD": [(2011, "Erasmus, Praise of Folly"), (2013, "Royal Succession")],
    "IRL": [(2016, "Easter Rising")],
    "SVN": [(2008, "Primoz Trubar"), (2010, "Ljubljana Botanic Garden")],
    "SVK": [(2009, "17 November 1989"), (2011, "Visegrad Group")],
    "VAT": [(2005, "World Youth Day"), (2006, "Swiss Guard"), (2008, "Year of Saint Paul")],
    "SMR": [(2004, "Bartolomeo Borghesi"), (2005, "World Year of Physics"), (2006, "Christopher Columbus")],
    "MCO": [(2007, "Grace Kelly"), (2011, "Royal Wedding")],
}


def euro_mints(abbrev):
    return GERMAN_MINTS if abbrev == "DEU" else [P]


def euro_country(abbrev, name, first, entries):
    cats = []
    mints = euro_mints(abbrev)
    for (cname, value, weight) in EURO_DENOMS:
        types = []
        for (group, tname, start, end, last) in entries:
            if value not in GROUPS[group]:
                continue
            set_only = (abbrev, value) in EURO_SET_ONLY or (abbrev, tname) in EURO_SET_ONLY_TYPES
            coins_ = [(y, m, "", "?", True, False, set_only) for y in yrs(start, last) for m in mints]
            if abbrev == "GRC" and value == 2.0:
                coins_.append((2002, "S", "", "?", True, False, False))
            note = " ".join(n for n in (EURO_NOTES.get(abbrev, ""), EURO_METAL_NOTES[value]) if n)
            types.append(Type(tname, start, end, value, OTHER, weight, note, coins_))
        if types:
            cats.append((cname, min(t.start for t in types), 0, value, types))
    national = EURO_NATIONAL.get(abbrev, [])
    common = [(y, subject) for (y, subject, issuers) in EURO_COMMON if abbrev in issuers]
    if national or common:
        issues = sorted(national + common)
        commem = Type("National and Common Issues", issues[0][0], 0, 2.0, OTHER, 8.5,
                      "Two euro coins struck for circulation: national commemoratives, two a year at most, and "
                      "the common issues of every member of the euro area: the Treaty of Rome (2007), ten years "
                      "of economic and monetary union (2009), ten years of euro cash (2012), thirty years of the "
                      "European flag (2015), thirty-five years of the Erasmus programme (2022).",
                      [(y, m, v, "?", True, False) for (y, v) in issues for m in mints])
        cats.append(("2 Euro Commemoratives", commem.start, 0, 2.0, [commem], False, True))
    return (abbrev, name, "Euro", cats)


def euro():
    return [euro_country(*issuer) for issuer in EURO_ISSUERS]


# The years of each issuer: its first year to the last listed.
def euro_first_year(abbrev):
    return next(first for (a, _, first, _) in EURO_ISSUERS if a == abbrev)


# ---------------------------------------------------------------------------

MINTS = [
    (" ", "None (Philadelphia, Ottawa)"),
    ("C", "Charlotte"),
    ("P", "Philadelphia"),
    ("D", "Denver; Dahlonega (gold, 1838-1861)"),
    ("S", "San Francisco"),
    ("O", "New Orleans"),
    ("CC", "Carson City"),
    ("W", "West Point"),
    ("H", "Heaton, Birmingham"),
    ("A", "Berlin"),
    ("D", "Munich"),
    ("F", "Stuttgart"),
    ("G", "Karlsruhe"),
    ("J", "Hamburg"),
    ("S", "Vantaa, Finland (Greek coins of 2002)"),
]

GRADES = [
    ("P-1", 1, "Poor: barely identifiable", 0),
    ("FR-2", 2, "Fair: worn smooth, date readable", 0),
    ("AG-3", 3, "About Good: rims worn into the legend", 0),
    ("G-4", 4, "Good: heavily worn, rims complete", 0),
    ("G-6", 6, "Good: rims bold", 0),
    ("VG-8", 8, "Very Good: well worn, design clear", 0),
    ("VG-10", 10, "Very Good: some inner detail", 0),
    ("F-12", 12, "Fine: moderate even wear", 0),
    ("F-15", 15, "Fine: choice", 0),
    ("VF-20", 20, "Very Fine: light wear on high points", 0),
    ("VF-25", 25, "Very Fine: choice", 0),
    ("VF-30", 30, "Very Fine: sharp details", 0),
    ("VF-35", 35, "Very Fine: choice, nearly Extremely Fine", 0),
    ("EF-40", 40, "Extremely Fine: slight wear", 0),
    ("EF-45", 45, "Extremely Fine: choice", 0),
    ("AU-50", 50, "About Uncirculated: traces of wear", 0),
    ("AU-53", 53, "About Uncirculated: wear on high points", 0),
    ("AU-55", 55, "About Uncirculated: choice", 0),
    ("AU-58", 58, "About Uncirculated: very slight friction", 0),
] + [("MS-%d" % n, n, d, 0) for (n, d) in [
    (60, "Mint State: no wear, marks and dull luster"),
    (61, "Mint State: no wear, many marks"),
    (62, "Mint State: no wear, noticeable marks"),
    (63, "Choice Uncirculated: some marks"),
    (64, "Choice Uncirculated: few marks"),
    (65, "Gem Uncirculated: full luster, few marks"),
    (66, "Gem Uncirculated: very few marks"),
    (67, "Superb Gem: nearly flawless"),
    (68, "Superb Gem: tiny flaws under a glass"),
    (69, "Superb Gem: almost perfect"),
    (70, "Perfect Uncirculated"),
]] + [("PR-%d" % n, n, d, 1) for (n, d) in [
    (60, "Proof: many hairlines"),
    (61, "Proof: hairlines and dull fields"),
    (62, "Proof: noticeable hairlines"),
    (63, "Choice Proof: some hairlines"),
    (64, "Choice Proof: few hairlines"),
    (65, "Gem Proof: few faint hairlines"),
    (66, "Gem Proof: very few flaws"),
    (67, "Superb Gem Proof: nearly flawless"),
    (68, "Superb Gem Proof: tiny flaws"),
    (69, "Superb Gem Proof: almost perfect"),
    (70, "Perfect Proof"),
]] + [
    ("Damaged", 0, "Damaged, cleaned or holed", 2),
    ("Details", 0, "Details grade: problem coin", 2),
]

SERVICES = [
    ("PCGS", "Professional Coin Grading Service"),
    ("NGC", "Numismatic Guaranty Company"),
    ("ANACS", "ANACS"),
    ("ICG", "Independent Coin Graders"),
    ("CACG", "CAC Grading"),
    ("ICCS", "International Coin Certification Service"),
]


def fmt4(v):
    return "%.4f" % v


# Fine metal of one coin in troy ounces (31.1035 g) for the types that are
# not bullion: the standard weight times the standard fineness. Where the
# weight was changed within a type without a change of alloy (the Seated
# Liberty coins of 1853 and 1873) the weight of 1853 to 1873 is given.
FINE_OZ = {
    ("US", "Half Dimes", "Flowing Hair"): 0.0387,        # 1.35 g, 89.24%
    ("US", "Half Dimes", "Draped Bust, Small Eagle"): 0.0387,
    ("US", "Half Dimes", "Draped Bust, Heraldic Eagle"): 0.0387,
    ("US", "Half Dimes", "Capped Bust"): 0.0387,
    ("US", "Dimes", "Draped Bust, Small Eagle"): 0.0775,  # 2.70 g, 89.24%
    ("US", "Dimes", "Draped Bust, Heraldic Eagle"): 0.0775,
    ("US", "Dimes", "Capped Bust"): 0.0775,
    ("US", "Quarter Dollars", "Draped Bust, Small Eagle"): 0.1934,  # 6.74 g, 89.24%
    ("US", "Quarter Dollars", "Draped Bust, Heraldic Eagle"): 0.1934,
    ("US", "Quarter Dollars", "Capped Bust"): 0.1934,
    ("US", "Half Dollars", "Flowing Hair"): 0.3868,       # 13.48 g, 89.24%
    ("US", "Half Dollars", "Draped Bust, Small Eagle"): 0.3868,
    ("US", "Half Dollars", "Draped Bust, Heraldic Eagle"): 0.3868,
    ("US", "Half Dollars", "Capped Bust, Lettered Edge"): 0.3868,
    ("US", "Half Dollars", "Capped Bust, Reeded Edge"): 0.3866,  # 13.36 g, 90%
    ("US", "Dollars", "Flowing Hair"): 0.7735,            # 26.96 g, 89.24%
    ("US", "Dollars", "Draped Bust, Small Eagle"): 0.7735,
    ("US", "Dollars", "Draped Bust, Heraldic Eagle"): 0.7735,
    ("US", "Gold Dollars", "Liberty Head"): 0.0484,       # 1.672 g, 90%
    ("US", "Gold Dollars", "Indian Princess, Small Head"): 0.0484,
    ("US", "Gold Dollars", "Indian Princess, Large Head"): 0.0484,
    ("US", "Quarter Eagles", "Capped Bust Right"): 0.1288,  # 4.37 g, 91.67%
    ("US", "Quarter Eagles", "Capped Bust Left"): 0.1288,
    ("US", "Quarter Eagles", "Capped Head Left"): 0.1288,
    ("US", "Quarter Eagles", "Classic Head"): 0.1209,     # 4.18 g, 90%
    ("US", "Half Eagles", "Capped Bust Right"): 0.2579,  # 8.75 g, 91.67%
    ("US", "Half Eagles", "Capped Bust Right, Heraldic"): 0.2579,
    ("US", "Half Eagles", "Capped Bust Left"): 0.2579,
    ("US", "Half Eagles", "Capped Head Left"): 0.2579,
    ("US", "Half Eagles", "Classic Head"): 0.2419,        # 8.36 g, 90%
    ("US", "Eagles", "Capped Bust Right"): 0.5158,  # 17.50 g, 91.67%
    ("US", "Eagles", "Capped Bust Right, Heraldic"): 0.5158,
    ("US", "Three Cents", "Silver"): 0.0217,            # 0.75 g, 90% (1854-1873)
    ("US", "Nickel Five Cents", "Jefferson, Wartime Silver"): 0.0563,  # 5.00 g, 35%
    ("US", "Half Dimes", "Seated Liberty"): 0.0360,     # 1.24 g, 90%
    ("US", "Dimes", "Seated Liberty"): 0.0720,          # 2.49 g, 90%
    ("US", "Dimes", "Barber"): 0.0723,                  # 2.50 g, 90%
    ("US", "Dimes", "Winged Liberty Head (Mercury)"): 0.0723,
    ("US", "Dimes", "Roosevelt, Silver"): 0.0723,
    ("US", "Quarter Dollars", "Seated Liberty"): 0.1800,  # 6.22 g, 90%
    ("US", "Quarter Dollars", "Barber"): 0.1808,          # 6.25 g, 90%
    ("US", "Quarter Dollars", "Standing Liberty"): 0.1808,
    ("US", "Quarter Dollars", "Washington, Silver"): 0.1808,
    ("US", "Half Dollars", "Seated Liberty"): 0.3600,     # 12.44 g, 90%
    ("US", "Half Dollars", "Barber"): 0.3617,             # 12.50 g, 90%
    ("US", "Half Dollars", "Walking Liberty"): 0.3617,
    ("US", "Half Dollars", "Franklin"): 0.3617,
    ("US", "Half Dollars", "Kennedy, 90% Silver"): 0.3617,
    ("US", "Half Dollars", "Kennedy, 40% Silver"): 0.1479,  # 11.50 g, 40%
    ("US", "Dollars", "Seated Liberty"): 0.7734,          # 26.73 g, 90%
    ("US", "Dollars", "Trade"): 0.7874,                   # 27.22 g, 90%
    ("US", "Dollars", "Morgan"): 0.7734,
    ("US", "Dollars", "Peace"): 0.7734,
    ("US", "Dollars", "Eisenhower, 40% Silver"): 0.3161,  # 24.59 g, 40%
    ("US", "Quarter Eagles", "Liberty Head"): 0.1209,     # 4.18 g, 90%
    ("US", "Quarter Eagles", "Indian Head"): 0.1209,
    ("US", "Half Eagles", "Liberty Head"): 0.2419,        # 8.36 g, 90%
    ("US", "Half Eagles", "Indian Head"): 0.2419,
    ("US", "Eagles", "Liberty Head"): 0.4838,             # 16.72 g, 90%
    ("US", "Eagles", "Indian Head"): 0.4838,
    ("US", "Double Eagles", "Liberty Head"): 0.9675,      # 33.44 g, 90%
    ("US", "Double Eagles", "Saint-Gaudens"): 0.9675,
    ("CAN", "Five Cents", "Victoria"): 0.0346,            # 1.16 g, 92.5%
    ("CAN", "Five Cents", "Edward VII"): 0.0346,
    ("CAN", "Five Cents", "George V, Sterling"): 0.0347,  # 1.17 g, 92.5%
    ("CAN", "Five Cents", "George V, Silver"): 0.0300,    # 1.17 g, 80%
    ("CAN", "Ten Cents", "Victoria"): 0.0691,             # 2.32 g, 92.5%
    ("CAN", "Ten Cents", "Edward VII"): 0.0691,
    ("CAN", "Ten Cents", "George V, Sterling"): 0.0694,   # 2.33 g, 92.5%
    ("CAN", "Ten Cents", "George V"): 0.0600,             # 2.33 g, 80%
    ("CAN", "Ten Cents", "George VI"): 0.0600,
    ("CAN", "Ten Cents", "Elizabeth II, Silver"): 0.0600,
    ("CAN", "Ten Cents", "Elizabeth II, 50% Silver"): 0.0375,
    ("CAN", "Twenty Cents", "Victoria"): 0.1382,          # 4.65 g, 92.5%
    ("CAN", "Twenty-Five Cents", "Victoria"): 0.1728,     # 5.81 g, 92.5%
    ("CAN", "Twenty-Five Cents", "Edward VII"): 0.1728,
    ("CAN", "Twenty-Five Cents", "George V, Sterling"): 0.1734,  # 5.83 g, 92.5%
    ("CAN", "Twenty-Five Cents", "George V"): 0.1500,     # 5.83 g, 80%
    ("CAN", "Twenty-Five Cents", "George VI"): 0.1500,
    ("CAN", "Twenty-Five Cents", "Elizabeth II, Silver"): 0.1500,
    ("CAN", "Twenty-Five Cents", "Elizabeth II, 50% Silver"): 0.0937,
    ("CAN", "Fifty Cents", "Victoria"): 0.3456,           # 11.62 g, 92.5%
    ("CAN", "Fifty Cents", "Edward VII"): 0.3456,
    ("CAN", "Fifty Cents", "George V, Sterling"): 0.3469,  # 11.66 g, 92.5%
    ("CAN", "Fifty Cents", "George V"): 0.3000,            # 11.66 g, 80%
    ("CAN", "Fifty Cents", "George VI"): 0.3000,
    ("CAN", "Fifty Cents", "Elizabeth II, Silver"): 0.3000,
    ("CAN", "Dollars", "George V, Voyageur"): 0.6000,      # 23.33 g, 80%
    ("CAN", "Dollars", "George VI, Voyageur"): 0.6000,
    ("CAN", "Dollars", "Elizabeth II, Silver Voyageur"): 0.6000,
}

PRECIOUS = (SILVER, GOLD, PLATINUM)


def fine_weight(abbrev, cname, t, is_bullion):
    """The weight field of a type: troy ounces of fine metal."""
    if is_bullion:
        return t.weight
    fine = FINE_OZ.get((abbrev, cname, t.name))
    if (fine is not None) != (t.metal in PRECIOUS):
        raise ValueError("%s %s / %s: a fine weight for exactly the silver, gold and platinum types"
                         % (abbrev, cname, t.name))
    return fine or 0.0


def countries():
    """The catalogue: (abbrev, name, currency, categories), each category
    (name, start, end, denomination, types, bullion, commemorative)."""
    out = []
    for (abbrev, name, currency, cats) in [us(), canada(), uk()] + euro():
        out.append((abbrev, name, currency, [c + (False, False)[len(c) - 5:] for c in cats]))
    return out


# What a collector chooses to install: the bullion of every country, the
# other coins by country.
REGIONS = ("us", "canada", "euro", "uk", "bullion")


def region(abbrev, currency, is_bullion):
    if is_bullion:
        return "bullion"
    if currency == "Euro":
        return "euro"
    return {"US": "us", "CAN": "canada", "GBR": "uk"}[abbrev]


def grams(w):
    return ("%.2f" % w).rstrip("0").rstrip(".")


def merged_coins(t):
    """The coins of a type in the order written: one per year, mint mark and
    variety; strikes listed twice (regular and proof) are one coin with both
    flags. A coin is (year, mark, variety, mintage, regular, proof, set
    only)."""
    merged = {}
    for c in t.coins:
        (y, m, v, mintage, reg, proof) = c[:6]
        in_set = c[6] if len(c) > 6 else False
        key = (y, m.strip(), v)
        if key in merged:
            old = merged[key]
            merged[key] = (y, m, v, old[3] if old[3] != "?" else mintage, old[4] or reg, old[5] or proof,
                           old[6] or in_set)
        else:
            merged[key] = (y, m, v, mintage, reg, proof, in_set)
    return [merged[key] for key in sorted(merged)]


def write(path):
    out = ["{BEGIN CSF}", "[COUNTRY]"]
    countries_ = countries()
    for (abbrev, name, currency, cats) in countries_:
        out.append("%s~%s~%s~" % (abbrev, name, currency))
        out.append("[CATEGORY]")
        for (cname, start, end, denom, _, is_bullion, is_commem) in cats:
            out.append("%s~%d~%s~%s~0~%d~%d~" % (cname, start, "" if end == 0 else str(end), fmt4(denom),
                                                  1 if is_bullion else 0, 1 if is_commem else 0))
        out.append("[END CATEGORY]")
    out.append("[END COUNTRY]")
    out.append("[TYPE]")
    for (abbrev, _, _, cats) in countries_:
        for (cname, _, _, _, types, is_bullion, _) in cats:
            for t in types:
                weight = fine_weight(abbrev, cname, t, is_bullion)
                notes = t.notes if is_bullion else "%s Weight %s g." % (t.notes, grams(t.weight))
                out.append("%s~%s~%d~%s~%s~%d~%s~~~%s~" % (t.name, cname, t.start, " " if t.end == 0 else
                                                         str(t.end), fmt4(t.denom), t.metal, fmt4(weight), abbrev))
                out += ["[GRADENOTES]", "", "[HISTNOTES]", notes, "[TYPENOTES]", "", "[MATRIX]", "[COINS]"]
                # One coin per year, mint mark and variety; strikes listed
                # twice (regular and proof) are one coin with both flags.
                for (y, m, v, mintage, reg, proof, in_set) in merged_coins(t):
                    out.append("%d~%s~%s~%s~%d~%d~%d~" % (y, m if m.strip() else " ", v if v else " ",
                                                        mintage.replace(",", ""), 1 if reg else 0, 1 if proof else 0,
                                                        1 if in_set else 0))
                out.append("[END COINS]")
    out.append("[END TYPE]")
    out.append("[MINT]")
    out += ["%s~%s~" % m for m in MINTS]
    out.append("[END MINT]")
    out.append("[GRADE]")
    out += ["%s~%d~%s~%s~" % (n, v, d, "" if a == 0 else str(a)) for (n, v, d, a) in GRADES]
    out.append("[END GRADE]")
    out.append("[SERVICE]")
    out += ["%s~%s~" % s for s in SERVICES]
    out.append("[END SERVICE]")
    out.append("{END CSF}")
    text = "\r\n".join(out) + "\r\n"
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "starter.csf"))
