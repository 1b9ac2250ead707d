// The rules behind the market value editor's grid and boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "values/MarketEditor.h"

namespace velmora {
namespace {

TEST(MarketEditor, ValueTexts) {
    Locale us;
    Locale de;
    de.decimal = ",";
    de.thousands = ".";
    struct C {
        float v;
        const char* cell;
        const char* box;
    };
    for (const C& c : std::vector<C>{
             {1250, "1,250", "1250.00"},
             {0, "", "0.00"},
             {-1, "Rare", "Rare"},
             {-0.5f, "Rare", "Rare"},
             {99.995f, "100.00", "100.00"},  // below 100 keeps two decimals
             {100, "100", "100.00"},
             {12.5f, "12.50", "12.50"},
             {0.01f, "0.01", "0.01"},
             {1234567, "1,234,567", "1234567.00"},
             {100.5f, "101", "100.50"},
         }) {
        EXPECT_EQ(ValueCellText(c.v, us), c.cell) << c.v;
        EXPECT_EQ(ValueBoxText(c.v, us), c.box) << c.v;
    }
    EXPECT_EQ(ValueCellText(1250, de), "1.250");
    EXPECT_EQ(ValueBoxText(12.5f, de), "12,50");
}

TEST(MarketEditor, ReadingABox) {
    struct C {
        const char* text;
        float v;
    };
    for (const C& c : std::vector<C>{{"Rare", -1},
                                     {"1250", 1250},
                                     {" 12.5", 12.5f},
                                     {"0", 0},
                                     {"", 0},
                                     {"abc", 0},
                                     {"rare", 0},      // only the exact word
                                     {"Rare ", 0},
                                     {"1,250", 1250},  // grouping in the user's locale
                                     {"-3", -3}})
        EXPECT_FLOAT_EQ(ReadValueBox(c.text), c.v) << c.text;
    // A decimal-comma locale: what the box shows reads back the same.
    const Locale de{",", ".", ".", "dd.MM.yyyy"};
    EXPECT_FLOAT_EQ(ReadValueBox("12,50", de), 12.5f);
    EXPECT_FLOAT_EQ(ReadValueBox("1.250,00", de), 1250.0f);
    EXPECT_FLOAT_EQ(ReadValueBox(ValueBoxText(0.5f, de), de), 0.5f);
}

TEST(MarketEditor, CoinTexts) {
    CoinRec c{0, 0, 1909, "S ", " VDB", "484,000", kYes, kNo, kNo};
    EXPECT_EQ(MarketCoinText(c), "1909 S VDB");
    EXPECT_EQ(MarketCoinLabel(c), "1909 S VDB  (Mintage:  484,000)");
    c.iYear = 0;
    EXPECT_EQ(MarketCoinText(c), "S VDB");
    c.sMint = "";
    c.sVariety = "";
    c.iYear = 1943;
    EXPECT_EQ(MarketCoinText(c), "1943  ");
}

TEST(MarketEditor, BoxesFollowTheStrikes) {
    struct C {
        int16_t regular, proof;
        bool all;
        bool regularBoxes, proofBoxes;
        int first, last;
    };
    for (const C& c : std::vector<C>{
             {kYes, kNo, false, true, false, 0, 8},    // regular strike only: leaves after MS-65
             {kNo, kYes, false, false, true, 9, 10},   // proof only: starts in PR-60
             {kYes, kYes, false, true, true, 0, 10},
             {kNo, kNo, false, false, false, -1, 0},
             {kYes, kNo, true, true, true, 0, 10},     // "Enable All Grades"
             {kNo, kYes, true, true, true, 0, 10},
             {kNo, kNo, true, true, true, 0, 10},
             {1, 0, false, true, false, 0, 8},         // any non-zero flag is set
         }) {
        CoinRec coin;
        coin.bRegular = c.regular;
        coin.bProof = c.proof;
        SCOPED_TRACE(testing::Message() << c.regular << "/" << c.proof << "/" << c.all);
        EXPECT_EQ(RegularBoxesEnabled(coin, c.all), c.regularBoxes);
        EXPECT_EQ(ProofBoxesEnabled(coin, c.all), c.proofBoxes);
        EXPECT_EQ(BoxEnabled(coin, c.all, 8), c.regularBoxes);
        EXPECT_EQ(BoxEnabled(coin, c.all, 9), c.proofBoxes);
        EXPECT_EQ(FirstBox(coin, c.all), c.first);
        EXPECT_EQ(LastBox(coin, c.all), c.last);
    }
}

TEST(MarketEditor, CoinsOfTypeInTableOrder) {
    MasterDb m;
    for (int16_t t : {1, 0, 1, 2, 1}) m.mCoin.push_back(CoinRec{t, 0, 1900, "", "", "", kYes, kNo, kNo});
    EXPECT_EQ(CoinsOfType(m, 1), (std::vector<int32_t>{0, 2, 4}));
    EXPECT_TRUE(CoinsOfType(m, 3).empty());
}

TEST(MarketEditor, ScrollingKeepsTheRowInView) {
    struct C {
        int row, top, visible, expected;
    };
    for (const C& c : std::vector<C>{
             {5, 1, 10, 1},    // well inside
             {9, 1, 10, 1},    // n - 2 rows below: still shows
             {10, 1, 10, 2},   // n - 1 below: one row of the next ones stays visible
             {25, 1, 10, 17},
             {1, 17, 10, 17},  // above the top: left to the caller (wrapping scrolls to the top itself)
         })
        EXPECT_EQ(MarketTopRow(c.row, c.top, c.visible), c.expected) << c.row << " " << c.top;
}

}  // namespace
}  // namespace velmora
