#!/usr/bin/env python3
"""The facts of scripts/starter_catalogue.py: the issuers' years, the mint
marks, the commemoratives of each year, the keys of the coins and the fine
weights of the silver and gold types."""
import os
import sys
import unittest

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.join(os.environ.get("SOURCE", os.path.join(os.path.dirname(__file__), "..", "..")),
                                "scripts"))
import starter_catalogue as sc  # noqa: E402

P = sc.P
CATALOGUE = sc.countries()
COUNTRIES = {abbrev: (name, currency, cats) for (abbrev, name, currency, cats) in CATALOGUE}


def coins_of(abbrev, category=None, type_name=None):
    """(category, type, year, mark, variety, regular, proof, set only)."""
    out = []
    for cat in COUNTRIES[abbrev][2]:
        if category is not None and cat[0] != category:
            continue
        for t in cat[4]:
            if type_name is not None and t.name != type_name:
                continue
            for (y, m, v, _, reg, proof, in_set) in sc.merged_coins(t):
                out.append((cat[0], t.name, y, m, v, reg, proof, in_set))
    return out


def years(abbrev, category=None, type_name=None):
    return sorted({c[2] for c in coins_of(abbrev, category, type_name)})


EURO_FIRST_YEARS = {
    "AUT": 2002, "BEL": 1999, "CYP": 2008, "EST": 2011, "FIN": 1999, "FRA": 1999, "DEU": 2002, "GRC": 2002,
    "IRL": 2002, "ITA": 2002, "LVA": 2014, "LTU": 2015, "LUX": 2002, "MLT": 2008, "NLD": 1999, "PRT": 2002,
    "SVK": 2009, "SVN": 2007, "ESP": 1999, "HRV": 2023, "AND": 2014, "MCO": 2007, "SMR": 2002, "VAT": 2002,
}


class Issuers(unittest.TestCase):
    def test_names_currencies_and_regions(self):
        self.assertEqual(COUNTRIES["GBR"][:2], ("United Kingdom", "Pound"))
        self.assertEqual(COUNTRIES["DEU"][:2], ("Germany", "Euro"))
        self.assertEqual(COUNTRIES["VAT"][:2], ("Vatican City", "Euro"))
        self.assertEqual(COUNTRIES["NLD"][0], "Netherlands")
        self.assertEqual({a for a in COUNTRIES if COUNTRIES[a][1] == "Euro"}, set(EURO_FIRST_YEARS))
        for (abbrev, (_, currency, cats)) in COUNTRIES.items():
            for cat in cats:
                self.assertIn(sc.region(abbrev, currency, cat[5]), sc.REGIONS, (abbrev, cat[0]))

    def test_first_years(self):
        first = dict(EURO_FIRST_YEARS, US=1793, CAN=1858, GBR=1968)
        for (abbrev, year) in first.items():
            self.assertEqual(years(abbrev)[0], year, abbrev)
        # Circulation coins of every euro issuer but Monaco begin in its
        # first year, all eight of them.
        for (abbrev, year) in EURO_FIRST_YEARS.items():
            if abbrev == "MCO":
                continue
            values = {cat[3] for cat in COUNTRIES[abbrev][2] if not cat[6] and year in years(abbrev, cat[0])}
            self.assertEqual(values, set(sc.ALL), abbrev)

    def test_no_coin_outside_its_issuers_and_types_years(self):
        for (abbrev, (_, currency, cats)) in COUNTRIES.items():
            last = sc.EURO_LAST if currency == "Euro" else sc.PRESENT
            first = EURO_FIRST_YEARS.get(abbrev, 1793)
            for cat in cats:
                for t in cat[4]:
                    what = "%s %s / %s" % (abbrev, cat[0], t.name)
                    self.assertGreaterEqual(t.start, cat[1], what)
                    if cat[2]:
                        self.assertTrue(0 < t.end <= cat[2], what)
                    for (y, m, v, *_rest) in sc.merged_coins(t):
                        self.assertTrue(first <= y <= last, "%s %d%s %s" % (what, y, m, v))
                        self.assertTrue(t.start <= y <= (t.end or last), "%s %d%s %s" % (what, y, m, v))

    def test_each_design_change_is_a_type_of_its_own(self):
        # A year in two types of one denomination only where two designs
        # were struck that year.
        for (abbrev, cat, a, b, year) in [
                ("BEL", "1 Euro", "Albert II", "Philippe", 2014), ("NLD", "2 Euro", "Beatrix", "Willem-Alexander", 2014),
                ("ESP", "2 Euro", "Juan Carlos I, Second Portrait", "Felipe VI", 2015),
                ("VAT", "50 Euro Cent", "Benedict XVI", "Francis", 2014),
                ("SMR", "1 Euro Cent", "First Series", "Second Series", 2017)]:
            self.assertNotIn(year, years(abbrev, cat, a), abbrev)
            self.assertIn(year, years(abbrev, cat, b), abbrev)
        self.assertEqual(years("VAT", "2 Euro", "Sede Vacante"), [2005])
        self.assertEqual(years("VAT", "2 Euro", "John Paul II"), list(range(2002, 2006)))


class MintMarks(unittest.TestCase):
    def test_marks_are_in_the_mint_table(self):
        marks = {m for (m, _) in sc.MINTS}
        for abbrev in COUNTRIES:
            for c in coins_of(abbrev):
                self.assertIn(c[3], marks, (abbrev,) + c[:5])

    def test_germany_strikes_every_coin_at_five_mints_every_year(self):
        for cat in COUNTRIES["DEU"][2]:
            if cat[6]:
                continue
            by_year = {}
            for c in coins_of("DEU", cat[0]):
                by_year.setdefault(c[2], []).append(c[3])
            self.assertEqual(sorted(by_year), list(range(2002, sc.EURO_LAST + 1)), cat[0])
            for (y, marks) in by_year.items():
                self.assertEqual(sorted(marks), sc.GERMAN_MINTS, (cat[0], y))

    def test_only_germany_and_the_greek_two_euro_of_2002_are_listed_with_a_mark(self):
        lettered = {(a, c[0], c[2], c[3]) for a in EURO_FIRST_YEARS if a != "DEU" for c in coins_of(a) if c[3] != P}
        self.assertEqual(lettered, {("GRC", "2 Euro", 2002, "S")})
        self.assertEqual(sorted(c[3] for c in coins_of("GRC", "2 Euro") if c[2] == 2002), [P, "S"])

    def test_early_american_branch_mints(self):
        def marks(category, type_name, year):
            return sorted(c[3] for c in coins_of("US", category, type_name) if c[2] == year)
        self.assertEqual(marks("Quarter Eagles", "Classic Head", 1839), [P, "C", "D", "O"])
        self.assertEqual(marks("Half Eagles", "Classic Head", 1838), [P, "C", "D"])
        self.assertEqual(marks("Gold Dollars", "Liberty Head", 1849), [P, "C", "D", "O"])
        self.assertEqual(marks("Half Dollars", "Capped Bust, Reeded Edge", 1839), [P, "O"])
        self.assertEqual(marks("Dimes", "Capped Bust", 1837), [P])


class Commemoratives(unittest.TestCase):
    COMMON = {subject for (_, subject, _) in sc.EURO_COMMON}

    def commems(self, abbrev, common):
        return [(c[2], c[3], c[4]) for c in coins_of(abbrev, "2 Euro Commemoratives")
                if (c[4] in self.COMMON) == common]

    def test_common_issues_by_every_member_of_the_year(self):
        members = {2007: 13, 2009: 16, 2012: 17, 2015: 19, 2022: 19}
        for (year, count) in members.items():
            issuers = {a for a in EURO_FIRST_YEARS if any(y == year for (y, _, _) in self.commems(a, True))}
            self.assertEqual(len(issuers), count, year)
            self.assertFalse(issuers & {"MCO", "SMR", "VAT", "AND"}, year)
            # Only members of the year: none before its first coins.
            for a in issuers:
                self.assertGreaterEqual(year, EURO_FIRST_YEARS[a], (a, year))

    def test_german_commemoratives_per_year_at_five_mints(self):
        coins = self.commems("DEU", False)
        per_year = {}
        for (y, m, v) in coins:
            per_year.setdefault(y, set()).add(v)
            self.assertIn(m, sc.GERMAN_MINTS)
        self.assertEqual(len(coins), 5 * sum(len(v) for v in per_year.values()))
        two = {y for (y, v) in per_year.items() if len(v) == 2}
        self.assertEqual(two, {2013, 2015, 2018, 2019, 2020, 2023, 2024})
        self.assertEqual(min(per_year), 2006)
        self.assertEqual(per_year[2006], {"Schleswig-Holstein"})

    def test_at_most_two_national_issues_a_year(self):
        for a in EURO_FIRST_YEARS:
            per_year = {}
            for (y, _, v) in self.commems(a, False):
                per_year.setdefault(y, set()).add(v)
            for (y, v) in per_year.items():
                self.assertLessEqual(len(v), 2, (a, y))

    def test_british_commemoratives(self):
        fifty = coins_of("GBR", "Fifty Pence Commemoratives")
        self.assertIn(("Fifty Pence Commemoratives", "Rank-Broadley", 2009, P, "Kew Gardens", True, False, False),
                      fifty)
        kew = next(t for cat in COUNTRIES["GBR"][2] for t in cat[4] if cat[0] == "Fifty Pence Commemoratives"
                   and t.name == "Rank-Broadley")
        self.assertEqual([c[3] for c in sc.merged_coins(kew) if c[2] == "Kew Gardens"], ["210,000"])
        self.assertEqual({c[2] for c in coins_of("GBR", "Two Pounds Commemoratives", "Maklouf, Nickel-Brass")},
                         {1986, 1989, 1994, 1995, 1996})


class Keys(unittest.TestCase):
    def test_no_two_coins_share_a_key(self):
        # The key the catalogue orders coins by: country, the category's
        # flags and value, the type's value, first year and metal, then the
        # coin's year, mint mark and variety (names are not in it).
        seen = {}
        for (abbrev, (_, _, cats)) in COUNTRIES.items():
            for cat in cats:
                for t in cat[4]:
                    for (y, m, v, *_rest) in sc.merged_coins(t):
                        key = (abbrev, cat[6], cat[5], cat[3], t.denom, t.start, t.metal, y, m.strip(), v)
                        where = "%s %s / %s %d%s %s" % (abbrev, cat[0], t.name, y, m, v)
                        self.assertNotIn(key, seen, "%s has the key of %s" % (where, seen.get(key)))
                        seen[key] = where

    def test_no_two_types_share_a_key(self):
        # Types of equal keys would lie in the order they were inserted, so
        # that a catalogue written out and read back would differ.
        seen = {}
        for (abbrev, (_, _, cats)) in COUNTRIES.items():
            for cat in cats:
                for t in cat[4]:
                    metal = {sc.SILVER: 0, sc.GOLD: 1, sc.PLATINUM: 2}.get(t.metal, 3) if cat[5] else None
                    key = (abbrev, cat[6], t.denom if cat[6] else 0, cat[5], metal, t.denom, t.start, t.end or 9999)
                    where = "%s %s / %s" % (abbrev, cat[0], t.name)
                    self.assertNotIn(key, seen, "%s has the key of %s" % (where, seen.get(key)))
                    seen[key] = where

    def test_type_names_are_unique_in_their_category(self):
        for (abbrev, (_, _, cats)) in COUNTRIES.items():
            names = [c[0] for c in cats]
            self.assertEqual(len(names), len(set(names)), abbrev)
            for cat in cats:
                types = [t.name for t in cat[4]]
                self.assertEqual(len(types), len(set(types)), (abbrev, cat[0]))

    def test_tables_stay_far_below_their_limit(self):
        coins = sum(len(sc.merged_coins(t)) for (_, _, cats) in COUNTRIES.values() for cat in cats for t in cat[4])
        self.assertLess(coins, 16384)


class Metals(unittest.TestCase):
    def test_silver_and_gold_types_have_a_fine_weight_and_no_other(self):
        for (abbrev, (_, _, cats)) in COUNTRIES.items():
            for cat in cats:
                for t in cat[4]:
                    w = sc.fine_weight(abbrev, cat[0], t, cat[5])
                    what = "%s %s / %s" % (abbrev, cat[0], t.name)
                    if t.metal in sc.PRECIOUS:
                        self.assertTrue(0 < w <= 1.0, what)
                    else:
                        self.assertEqual(w, 0.0, what)

    def test_a_fine_weight_is_refused_for_base_metal_and_required_for_silver(self):
        silver = sc.Type("Invented", 1800, 1800, 0.1, sc.SILVER, 2.0, "", [])
        with self.assertRaises(ValueError):
            sc.fine_weight("US", "Dimes", silver, False)
        base = sc.Type("Seated Liberty", 1837, 1891, 0.1, sc.COPPER, 2.0, "", [])
        with self.assertRaises(ValueError):
            sc.fine_weight("US", "Dimes", base, False)


class EarlyAmerica(unittest.TestCase):
    def test_the_early_series_join_those_after_them(self):
        # (category, early type, its last year, the next type, its first year)
        for (cat, early, last, later, first) in [
                ("Half Dimes", "Capped Bust", 1837, "Seated Liberty", 1837),
                ("Dimes", "Capped Bust", 1837, "Seated Liberty", 1837),
                ("Quarter Dollars", "Capped Bust", 1838, "Seated Liberty", 1838),
                ("Half Dollars", "Capped Bust, Reeded Edge", 1839, "Seated Liberty", 1839),
                ("Quarter Eagles", "Classic Head", 1839, "Liberty Head", 1840),
                ("Half Eagles", "Classic Head", 1838, "Liberty Head", 1839),
                ("Large Cents", "Braided Hair", 1857, None, None)]:
            self.assertEqual(years("US", cat, early)[-1], last, cat)
            if later:
                self.assertEqual(years("US", cat, later)[0], first, cat)
        self.assertEqual(years("US", "Small Cents")[0], 1856)

    def test_proof_only_and_famous_dates(self):
        def coin(cat, type_name, year, variety=""):
            found = [c for c in coins_of("US", cat, type_name) if c[2] == year and c[3] == P and c[4] == variety]
            return found[0][5:7] if found else None
        self.assertEqual(coin("Dollars", "Draped Bust, Heraldic Eagle", 1804), (False, True))
        self.assertEqual(coin("Quarter Dollars", "Capped Bust", 1827), (False, True))
        self.assertEqual(coin("Half Cents", "Braided Hair", 1849, "Small Date"), (False, True))
        self.assertEqual(coin("Half Cents", "Braided Hair", 1849, "Large Date"), (True, False))
        self.assertEqual(coin("Large Cents", "Draped Bust", 1799), (True, False))
        self.assertIsNone(coin("Large Cents", "Classic Head", 1815))
        self.assertIsNone(coin("Dimes", "Capped Bust", 1826))


if __name__ == "__main__":
    unittest.main()
