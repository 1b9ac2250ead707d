#!/usr/bin/env python3
"""The table notation of scripts/starter_catalogue.py."""
import os
import sys
import unittest

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.join(os.environ.get("SOURCE", os.path.join(os.path.dirname(__file__), "..", "..")),
                                "scripts"))
import starter_catalogue as sc  # noqa: E402

P = sc.P


def flags(coins):
    return {(y, m, v): (reg, proof) for (y, m, v, _, reg, proof) in coins}


class Table(unittest.TestCase):
    def test_marks_ranges_and_varieties(self):
        got = flags(sc.table("""
1878 CC S | 8 Tail Feathers: -* | 7 Over 8 Tail Feathers: -   # comment
1879-1880 - O
1895 -! O
"""))
        self.assertEqual(got, {
            (1878, "CC", ""): (True, False), (1878, "S", ""): (True, False),
            (1878, P, "8 Tail Feathers"): (True, True), (1878, P, "7 Over 8 Tail Feathers"): (True, False),
            (1879, P, ""): (True, False), (1879, "O", ""): (True, False),
            (1880, P, ""): (True, False), (1880, "O", ""): (True, False),
            (1895, P, ""): (False, True), (1895, "O", ""): (True, False)})

    def test_proof_years(self):
        # The plain coin without mark takes the proof; a year whose coins
        # already include a proof is left alone, even over several lines;
        # years without coins get nothing.
        got = flags(sc.table("""
1900 - O
1902 | Type 1: -*
1902 O
""", proof_years=[1900, 1902, 1903]))
        self.assertEqual(got, {
            (1900, P, ""): (True, True), (1900, "O", ""): (True, False),
            (1902, P, "Type 1"): (True, True), (1902, "O", ""): (True, False)})
        # A proof year whose proofs cannot be told apart is refused.
        with self.assertRaises(ValueError):
            sc.table("1901 | Type 1: - | Type 2: S", proof_years=[1901])

    def test_mintages(self):
        coins = sc.table("1893 - S | Wide: S", mintages={(1893, "S"): "100,000", (1893, "S", "Wide"): "5"})
        self.assertEqual({(y, m, v): n for (y, m, v, n, _, _) in coins},
                         {(1893, P, ""): "?", (1893, "S", ""): "100,000", (1893, "S", "Wide"): "5"})


if __name__ == "__main__":
    unittest.main()
