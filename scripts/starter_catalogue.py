#!/usr/bin/env python3
"""Writes data/starter.csf, the catalogue a new installation starts with.

The catalogue is kept here as tables so that a series can be corrected or
extended in one place; run `scripts/starter_catalogue.py` after editing and
commit both files. Mintages are given only for a few well-known coins; all
others are "?" for the collector to fill in. Market values are not part of
the catalogue: prices are imported by the user from a value file.
"""
import os

PRESENT = 2024  # last year listed for series still struck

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
    cats = []
    modern_proofs = yrs(1968, PRESENT)

    cents = [
        Type("Indian Head", 1859, 1909, 0.01, BRONZE, 3.11,
             "Designed by James B. Longacre. Bronze from 1864; only the last years, struck in the 20th century, "
             "are listed here. San Francisco struck cents for the first time in 1908.",
             coins(yrs(1900, 1909), lambda y: [P, "S"] if y >= 1908 else [P], proof_years=yrs(1900, 1909))),
        Type("Lincoln, Wheat Reverse", 1909, 1958, 0.01, BRONZE, 3.11,
             "Designed by Victor David Brenner for the centennial of Lincoln's birth. The designer's initials VDB "
             "were removed from the reverse in 1909 and restored on the shoulder in 1918. The cents of 1943 were "
             "struck in zinc-coated steel (2.70 g), those of 1944 to 1946 in brass from shell cases.",
             coins(yrs(1909, 1958), us_wheat_mints, proof_years=yrs(1909, 1916) + yrs(1936, 1942) + yrs(1950, 1958),
                   varieties={1909: [(P, "VDB"), ("S", "VDB")], 1922: [(P, "No D")],
                              1955: [(P, "Doubled Die Obverse")]},
                   mintages={(1909, P, "VDB"): "27,995,000", (1909, "S", "VDB"): "484,000",
                             (1909, "S"): "1,825,000", (1914, "D"): "1,193,000", (1931, "S"): "866,000"})),
        Type("Lincoln, Memorial Reverse", 1959, 2008, 0.01, BRONZE, 3.11,
             "Reverse by Frank Gasparro showing the Lincoln Memorial. Bronze (95% copper) until 1982; from 1982 "
             "copper-plated zinc weighing 2.50 g, both kinds being struck that year. Proofs from San Francisco from "
             "1968.",
             coins(yrs(1959, 2008), us_memorial_mints, proof_years=yrs(1959, 1964),
                   varieties={1960: [(P, "Small Date"), ("D", "Small Date")], 1972: [(P, "Doubled Die Obverse")],
                              1982: [(P, "Zinc"), ("D", "Zinc")]})),
        Type("Lincoln, Bicentennial", 2009, 2009, 0.01, ZINC, 2.5,
             "Four reverses for the bicentennial of Lincoln's birth: birthplace, formative years, professional "
             "life and presidency.",
             [(2009, m, v, "?", True, False) for v in ("Birthplace", "Formative Years", "Professional Life",
                                                         "Presidency") for m in (P, "D")]),
        Type("Lincoln, Shield Reverse", 2010, 0, 0.01, ZINC, 2.5,
             "Union shield reverse by Lyndall Bass. Copper-plated zinc.",
             coins(yrs(2010, PRESENT), always(P, "D"))),
    ]
    # Proof strikes from San Francisco after 1968 are coins of their own.
    for t in cents[2:]:
        t.coins += [(y, "S", "", "?", False, True) for y in yrs(max(1968, t.start), min(t.end or PRESENT, PRESENT))]
    cats.append(("Small Cents", 1856, 0, 0.01, cents))

    nickels = [
        Type("Liberty Head", 1883, 1912, 0.05, NICKEL, 5.0,
             "Designed by Charles E. Barber; the V on the reverse is the Roman five. 75% copper, 25% nickel.",
             coins(yrs(1900, 1912), lambda y: [P, "D", "S"] if y == 1912 else [P], proof_years=yrs(1900, 1912))),
        Type("Buffalo", 1913, 1938, 0.05, NICKEL, 5.0,
             "Designed by James Earle Fraser: an American Indian on the obverse, an American bison on the reverse. "
             "In 1913 the mound under the bison (Type 1) was cut away to a flat line (Type 2) to protect the "
             "denomination from wear. No nickels were struck in 1922, 1932 and 1933.",
             [(1913, m, v, "?", True, False) for v in ("Type 1", "Type 2") for m in (P, "D", "S")] +
             coins(yrs(1914, 1938, skip=(1922, 1932, 1933)), buffalo_mints, proof_years=yrs(1936, 1937),
                   varieties={1937: [("D", "3-Legged")], 1918: [("D", "8 Over 7")]},
                   mintages={(1926, "S"): "970,000"})),
        Type("Jefferson", 1938, 2003, 0.05, NICKEL, 5.0,
             "Designed by Felix Schlag, Monticello on the reverse. The designer's initials were added in 1966. "
             "The wartime coins of silver alloy are a type of their own.",
             coins([y for y in yrs(1938, 2003) if not 1942 <= y <= 1945],
                   lambda y: [P, "D", "S"] if y <= 1941 or 1946 <= y <= 1954 else us_modern_mints(y),
                   proof_years=yrs(1938, 1942) + yrs(1950, 1964),
                   mintages={(1950, "D"): "2,630,030", (1939, "D"): "3,514,000"}) +
             [(1942, P, "", "?", True, True), (1942, "D", "", "?", True, False)] +
             [(y, "S", "", "?", False, True) for y in yrs(1968, 2003)]),
        Type("Jefferson, Wartime Silver", 1942, 1945, 0.05, SILVER, 5.0,
             "35% silver, 56% copper, 9% manganese, struck to save nickel for the war; a large mint mark stands "
             "above Monticello, with P used for the first time. 1.75 g of silver.",
             coins(yrs(1942, 1945), lambda y: ["P", "S"] if y == 1942 else ["P", "D", "S"], proof_years=[1942],
                   proof_mint="P")),
        Type("Jefferson, Westward Journey", 2004, 2005, 0.05, NICKEL, 5.0,
             "Commemorating the Louisiana Purchase and the Lewis and Clark expedition.",
             [(2004, m, v, "?", True, False) for v in ("Peace Medal", "Keelboat") for m in ("P", "D")] +
             [(2005, m, v, "?", True, False) for v in ("American Bison", "Ocean in View") for m in ("P", "D")]),
        Type("Jefferson, Return to Monticello", 2006, 0, 0.05, NICKEL, 5.0,
             "A facing portrait of Jefferson by Jamie Franki and the Monticello reverse of 1938 restored.",
             coins(yrs(2006, PRESENT), always("P", "D")) + [(y, "S", "", "?", False, True) for y in yrs(2006, PRESENT)]),
    ]
    cats.append(("Nickel Five Cents", 1866, 0, 0.05, nickels))

    dimes = [
        Type("Barber", 1892, 1916, 0.10, SILVER, 2.5,
             "Liberty head by Charles E. Barber. 90% silver, 0.0723 troy oz of silver.",
             coins(yrs(1900, 1916), lambda y: [P] + (["O"] if y <= 1909 else []) + (["D"] if y >= 1906 else [])
                   + ["S"], proof_years=yrs(1900, 1915))),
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
             "Copper-nickel clad copper. Proofs from San Francisco from 1968.",
             coins(yrs(1965, PRESENT), us_modern_mints) + [(y, "S", "", "?", False, True) for y in modern_proofs]),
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
    ]

    def designs(table, mints):
        return [(y, m, v, "?", True, False) for (y, names) in table for v in names for m in mints] + \
               [(y, "S", v, "?", False, True) for (y, names) in table for v in names]

    quarters = [
        Type("Barber", 1892, 1916, 0.25, SILVER, 6.25,
             "Liberty head by Charles E. Barber. 90% silver, 0.1808 troy oz.",
             coins(yrs(1900, 1916), lambda y: [P] + (["O"] if y <= 1909 else []) + (["D"] if y >= 1906 else [])
                   + ["S"], proof_years=yrs(1900, 1915))),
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
             "From 2019 some were struck at West Point for circulation.",
             designs(parks, ("P", "D"))),
        Type("Washington Crossing the Delaware", 2021, 2021, 0.25, CLAD, 5.67,
             "Reverse showing General Washington crossing the Delaware River.",
             coins([2021], always("P", "D"), proof_years=[2021], proof_mint="S")),
        Type("American Women", 2022, 2025, 0.25, CLAD, 5.67,
             "Honouring women of American history, five a year, with a new Washington portrait by Laura Gardin "
             "Fraser.",
             designs(women, ("P", "D"))),
    ]
    cats.append(("Quarter Dollars", 1796, 0, 0.25, quarters))

    halves = [
        Type("Barber", 1892, 1915, 0.50, SILVER, 12.5,
             "Liberty head by Charles E. Barber. 90% silver, 0.3617 troy oz.",
             coins(yrs(1900, 1915), lambda y: [P] + (["O"] if y <= 1909 else []) + (["D"] if y >= 1906 else [])
                   + ["S"], proof_years=yrs(1900, 1915))),
        Type("Walking Liberty", 1916, 1947, 0.50, SILVER, 12.5,
             "Designed by Adolph A. Weinman. 90% silver, 0.3617 troy oz. No halves 1922, 1924 to 1926, "
             "1930 to 1932.",
             coins(yrs(1916, 1947, skip=(1922, 1924, 1925, 1926, 1930, 1931, 1932)),
                   lambda y: ["S"] if y in (1923, 1927, 1928, 1933) else ["D", "S"] if y == 1929 else
                   [P, "D"] if y in (1938, 1947) else [P, "S"] if y == 1940 else [P, "D", "S"],
                   proof_years=yrs(1936, 1942), mintages={(1921, "D"): "208,000"})),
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
             [(1970, "D", "", "?", False, False)] +
             [(y, "S", "", "?", False, True) for y in yrs(1968, 1970)]),
        Type("Kennedy, Clad", 1971, 0, 0.50, CLAD, 11.34,
             "Copper-nickel clad copper. The halves of 1975 and 1976 are dated 1776-1976 and show Independence Hall "
             "on the reverse of Seth G. Huntington. From 2002 to 2020 struck for collectors only.",
             [(y, m, "", "?", True, False) for y in yrs(1971, PRESENT) if y not in (1975, 1976)
              for m in ((P, "D") if y < 1980 else ("P", "D"))] +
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
    dollars = [
        Type("Morgan", 1878, 1921, 1.0, SILVER, 26.73,
             "Designed by George T. Morgan. 90% silver, 0.7734 troy oz. Not struck from 1905 to 1920; the last "
             "issue of 1921 was the first dollar from Denver.",
             coins(yrs(1900, 1904) + [1921], lambda y: [P, "D", "S"] if y == 1921 else [P, "O", "S"],
                   proof_years=yrs(1900, 1904))),
        Type("Peace", 1921, 1935, 1.0, SILVER, 26.73,
             "Designed by Anthony de Francisci to mark the peace after the First World War; the 1921 coins are "
             "in high relief. 90% silver, 0.7734 troy oz. None from 1929 to 1933.",
             coins(yrs(1921, 1935, skip=(1929, 1930, 1931, 1932, 1933)),
                   lambda y: [P] if y == 1921 else [P, "S"] if y in (1924, 1925, 1928, 1935) else [P, "D", "S"],
                   mintages={(1928, P): "360,649"})),
        Type("Eisenhower", 1971, 1978, 1.0, CLAD, 22.68,
             "Designed by Frank Gasparro, the reverse after the Apollo 11 mission insignia. Copper-nickel clad "
             "for circulation; collectors' coins from San Francisco in 40% silver (24.59 g). Dated 1776-1976 "
             "with the Liberty Bell and Moon reverse of Dennis R. Williams in 1975 and 1976.",
             [(y, m, "", "?", True, False) for y in yrs(1971, 1978) if y not in (1975, 1976) for m in (P, "D")] +
             [(1976, m, v, "?", True, False) for v in ("Type 1", "Type 2") for m in (P, "D")] +
             [(y, "S", "40% Silver", "?", True, True) for y in yrs(1971, 1974)] +
             [(y, "S", "", "?", False, True) for y in yrs(1973, 1978) if y not in (1975, 1976)]),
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
    return ("US", "United States", "Dollar", cats)


# ---------------------------------------------------------------------------
# Canada: the coins of the Royal Canadian Mint carry no mint mark.

def canada():
    cats = []
    ott = always(P)
    cents = [
        Type("George V, Small Cent", 1920, 1936, 0.01, BRONZE, 3.24,
             "The small cent replaced the large cent in 1920. Effigy of King George V by Sir Bertram Mackennal.",
             coins(yrs(1920, 1936), ott)),
        Type("George VI, Maple Twig", 1937, 1952, 0.01, BRONZE, 3.24,
             "Maple twig reverse by George E. Kruger Gray. The cents of 1948 were struck before the new "
             "Cents struck in 1948 before dies with the new legend were ready are dated 1947 with a small maple "
             "leaf after the date.",
             coins(yrs(1937, 1952), ott, varieties={1947: [(P, "Maple Leaf")]})),
        Type("Elizabeth II, Maple Twig", 1953, 2012, 0.01, BRONZE, 3.24,
             "Bronze until 1996, then copper-plated zinc (1997 to 1999) and copper-plated steel (2000 onwards). "
             "Production ended in 2012. The 1967 cent shows a rock dove for the centennial of Confederation.",
             coins([y for y in yrs(1953, 2012) if y != 1967], ott) + [(1967, P, "Centennial, Rock Dove", "?", True, False)]),
    ]
    cats.append(("Cents", 1858, 2012, 0.01, cents))

    def reign(name, start, end, denom, metal, weight, notes, skip=(), variety=None):
        extra = [(variety[0], P, variety[1], "?", True, False)] if variety else []
        years = [y for y in yrs(start, min(end or PRESENT, PRESENT), skip) if not variety or y != variety[0]]
        return Type(name, start, end, denom, metal, weight, notes, coins(years, ott) + extra)

    five = [
        reign("George V, Nickel", 1922, 1936, 0.05, NICKEL, 4.54,
              "The first Canadian five cents in nickel, replacing the small silver coin."),
        reign("George VI, Beaver", 1937, 1952, 0.05, NICKEL, 4.54,
              "Beaver reverse by George E. Kruger Gray. Wartime coins of tombac (1942, 1943) and chrome-plated "
              "steel (1944, 1945) are twelve-sided; the Victory design of 1943 to 1945 shows a torch and V.",
),
        reign("Elizabeth II, Beaver", 1953, 2023, 0.05, NICKEL, 4.54,
              "Nickel until 1981, then copper-nickel; multi-ply nickel-plated steel from 2000. The 1967 coin "
              "shows a rabbit for the centennial of Confederation.", variety=(1967, "Centennial, Rabbit")),
        reign("Charles III, Beaver", 2023, 0, 0.05, NICKEL, 3.95,
              "Effigy of King Charles III by Steven Rosati."),
    ]
    cats.append(("Five Cents", 1858, 0, 0.05, five))

    ten = [
        reign("George V", 1911, 1936, 0.10, SILVER, 2.33,
              "Sterling (92.5%) silver until 1919, 80% silver from 1920.", skip=(1922, 1923, 1924, 1925, 1926, 1927)),
        reign("George VI, Bluenose", 1937, 1952, 0.10, SILVER, 2.33,
              "The schooner Bluenose by Emanuel Hahn. 80% silver."),
        reign("Elizabeth II, Bluenose", 1953, 2023, 0.10, NICKEL, 2.07,
              "80% silver until 1967, 50% silver in part of 1967 and 1968, then nickel and from 2000 multi-ply "
              "plated steel. The 1967 coin shows a mackerel.", variety=(1967, "Centennial, Mackerel")),
        reign("Charles III, Bluenose", 2023, 0, 0.10, NICKEL, 1.75, "Effigy of King Charles III."),
    ]
    cats.append(("Ten Cents", 1858, 0, 0.10, ten))

    quarter = [
        reign("George V", 1911, 1936, 0.25, SILVER, 5.83, "Sterling (92.5%) silver until 1919, 80% from 1920.", skip=(1922, 1923, 1924, 1925, 1926)),
        reign("George VI, Caribou", 1937, 1952, 0.25, SILVER, 5.83, "Caribou head by Emanuel Hahn. 80% silver."),
        reign("Elizabeth II, Caribou", 1953, 2023, 0.25, NICKEL, 5.07,
              "80% silver until 1967, then 50% silver and nickel; multi-ply plated steel from 2000. The 1967 "
              "coin shows a bobcat; many commemorative reverses were struck for circulation from 1992.",
              variety=(1967, "Centennial, Bobcat")),
        reign("Charles III, Caribou", 2023, 0, 0.25, NICKEL, 4.4, "Effigy of King Charles III."),
    ]
    cats.append(("Twenty-Five Cents", 1870, 0, 0.25, quarter))

    half = [
        reign("George V", 1911, 1936, 0.50, SILVER, 11.66, "Sterling (92.5%) silver until 1919, 80% from 1920.",
              skip=(1915, 1922, 1923, 1924, 1925, 1926, 1927, 1928, 1930, 1933, 1935)),
        reign("George VI", 1937, 1952, 0.50, SILVER, 11.66, "Canadian arms by George E. Kruger Gray. 80% silver."),
        reign("Elizabeth II", 1953, 2023, 0.50, NICKEL, 8.1,
              "80% silver until 1967, then nickel and from 2000 multi-ply plated steel. The 1967 coin shows a "
              "howling wolf.", variety=(1967, "Centennial, Wolf")),
    ]
    cats.append(("Fifty Cents", 1870, 0, 0.50, half))

    dollar = [
        reign("George V, Voyageur", 1935, 1936, 1.0, SILVER, 23.33,
              "The first Canadian silver dollar, for the silver jubilee of George V; voyageur and canoe by Emanuel "
              "Hahn. 80% silver."),
        reign("George VI, Voyageur", 1937, 1952, 1.0, SILVER, 23.33, "80% silver.",
              skip=(1940, 1941, 1942, 1943, 1944)),
        reign("Elizabeth II, Voyageur", 1953, 1986, 1.0, NICKEL, 15.62,
              "80% silver until 1967, nickel from 1968. The 1967 coin shows a Canada goose.",
              variety=(1967, "Centennial, Goose")),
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
    return ("CAN", "Canada", "Dollar", cats)


# ---------------------------------------------------------------------------

MINTS = [
    (" ", "None (Philadelphia, Ottawa)"),
    ("P", "Philadelphia"),
    ("D", "Denver"),
    ("S", "San Francisco"),
    ("O", "New Orleans"),
    ("CC", "Carson City"),
    ("W", "West Point"),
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


def write(path):
    out = ["{BEGIN CSF}", "[COUNTRY]"]
    countries = [us(), canada()]
    for (abbrev, name, currency, cats) in countries:
        out.append("%s~%s~%s~" % (abbrev, name, currency))
        out.append("[CATEGORY]")
        for (cname, start, end, denom, _) in cats:
            out.append("%s~%d~%s~%s~0~0~0~" % (cname, start, "" if end == 0 else str(end), fmt4(denom)))
        out.append("[END CATEGORY]")
    out.append("[END COUNTRY]")
    out.append("[TYPE]")
    for (abbrev, _, _, cats) in countries:
        for (cname, _, _, _, types) in cats:
            for t in types:
                out.append("%s~%s~%d~%s~%s~%d~%.3f~~~%s~" % (t.name, cname, t.start, " " if t.end == 0 else
                                                           str(t.end), fmt4(t.denom), t.metal, t.weight, abbrev))
                out += ["[GRADENOTES]", "", "[HISTNOTES]", t.notes, "[TYPENOTES]", "", "[MATRIX]", "[COINS]"]
                # One coin per year, mint mark and variety; strikes listed
                # twice (regular and proof) are one coin with both flags.
                merged = {}
                for (y, m, v, mintage, reg, proof) in t.coins:
                    key = (y, m.strip(), v)
                    if key in merged:
                        old = merged[key]
                        merged[key] = (y, m, v, old[3] if old[3] != "?" else mintage, old[4] or reg, old[5] or proof)
                    else:
                        merged[key] = (y, m, v, mintage, reg, proof)
                for key in sorted(merged):
                    (y, m, v, mintage, reg, proof) = merged[key]
                    out.append("%d~%s~%s~%s~%d~%d~0~" % (y, m if m.strip() else " ", v if v else " ",
                                                       mintage.replace(",", ""), 1 if reg else 0, 1 if proof else 0))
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
    write(os.path.join(here, "..", "data", "starter.csf"))
