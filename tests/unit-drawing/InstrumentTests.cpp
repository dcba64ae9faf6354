/*
 * Checks the pure helpers behind the readout and the lamps: where the digits and their segment
 * bars fall, which segments each digit lights, the clamped text, and the colour and alpha by speed
 * and mode. It also covers the lamp's radii and caption. Most cases are worked examples whose
 * numbers follow from the input rectangle, so a changed ratio shows up as a named rectangle.
 */
#include "unit/Lamps.h"
#include "unit/Readout.h"
#include "unit-drawing/UnitTestSupport.h"

using namespace kelvaro::test;

// Two 26×52 digits with a 4.68 gap (0.18 of the width) span 56.68 and are centred: x = 277 + (193
// − 56.68) / 2 = 345.16, and y = 28 + (100.2 − 52) / 2 = 52.1.
TEST (UnitReadout, WorkedExampleOfTheDigitBoxes)
{
    const RectF area { 277, 28, 193, 100.2f };
    const auto small = layoutReadoutDigits (area, 2, 0);
    ASSERT_EQ (small.count, 2);
    expectRect (small.boxes[0], { 345.16f, 52.1f, 26, 52 }, "first digit");
    expectRect (small.boxes[1], { 375.84f, 52.1f, 26, 52 }, "second digit");

    // Large windows allow digits up to 65 high.
    EXPECT_FLOAT_EQ (layoutReadoutDigits (area, 2, 1).boxes[0].getHeight(), 65.0f);
    // A 50-high area holds even the large digits to 40.
    EXPECT_FLOAT_EQ (layoutReadoutDigits ({ 0, 0, 300, 50 }, 2, 1).boxes[0].getHeight(), 40.0f);
}

// Digits and gaps scale as one: for two digits in 50 px, 2w + 0.18w = 47.5 gives w ≈ 21.79 and a
// height of about 43.58.
TEST (UnitReadout, NarrowAreaShrinksDigitsAndGapsTogether)
{
    const RectF area { 10, 0, 50, 100 };
    for (int count : { 2, 3 })
    {
        const auto d = layoutReadoutDigits (area, count, 0);
        const auto first = d.boxes[0];
        const auto last = d.boxes[(size_t) count - 1];
        EXPECT_NEAR (last.getRight() - first.getX(), 0.95f * 50.0f, 1.0e-3f) << count;
        EXPECT_NEAR (first.getX() - area.getX(), area.getRight() - last.getRight(), 1.0e-3f) << count;
        EXPECT_NEAR (first.getWidth(), 0.5f * first.getHeight(), 1.0e-3f) << count;
        EXPECT_NEAR (d.boxes[1].getX() - first.getRight(), 0.18f * first.getWidth(), 1.0e-3f) << count;
    }
}

// The inner frame sits 0.25 t inside the box, and vertical bars are 0.9 t wide, so the right
// column is at 346.46 + 23.4 − 4.68. Bar b runs from a's bottom (58.6) less 0.15 t to g's top
// (75.5) plus 0.15 t.
TEST (UnitReadout, WorkedExampleOfTheSegmentBars)
{
    const RectF box { 345.16f, 52.1f, 26, 52 };
    const auto bars = segmentBars (box, 8);
    // t = 5.2, inner frame (346.46, 53.4, 23.4, 49.4), right column at 365.18.
    expectRect (bars[0], { 346.46f, 53.4f, 23.4f, 5.2f }, "a");
    expectRect (bars[6], { 346.46f, 75.5f, 23.4f, 5.2f }, "g");
    expectRect (bars[3], { 346.46f, 97.6f, 23.4f, 5.2f }, "d");
    expectRect (bars[1], { 365.18f, 57.82f, 4.68f, 18.46f }, "b overlaps a and g by 0.15 t");
    expectRect (bars[4], { 346.46f, 79.92f, 4.68f, 18.46f }, "e overlaps g and d by 0.15 t");

    // 1 and 4: long right bars without the middle gap; 4 also a long upper left bar.
    const auto one = segmentBars (box, 1);
    expectRect (one[1], { 365.18f, 53.4f, 4.68f, 24.7f }, "1: b");
    expectRect (one[2], { 365.18f, 78.1f, 4.68f, 24.7f }, "1: c");
    expectRect (one[5], bars[5], "1: f as usual");
    expectRect (segmentBars (box, 4)[5], { 346.46f, 53.4f, 4.68f, 24.7f }, "4: f");
}

// Segment index s is the letter 'a' + s, so index 6 is g, the middle bar.
TEST (UnitReadout, LitSegments)
{
    const struct { int digit; const char* lit; } cases[] = {
        { 0, "abcdef" }, { 1, "bc" }, { 2, "abdeg" }, { 3, "abcdg" }, { 4, "bcfg" },
        { 5, "acdfg" }, { 6, "acdefg" }, { 7, "abc" }, { 8, "abcdefg" }, { 9, "abcdfg" },
    };
    for (const auto& c : cases)
        for (int s = 0; s < 7; ++s)
            EXPECT_EQ (isSegmentLit (c.digit, s), juce::String (c.lit).containsChar ((juce::juce_wchar) ('a' + s)))
                << c.digit << " segment " << (char) ('a' + s);
}

// With false the value is clamped to 0–99 in two digits; with true, to 0–149 in three.
TEST (UnitReadout, TextIsClampedAndZeroPadded)
{
    EXPECT_EQ (readoutText (7, false), "07");
    EXPECT_EQ (readoutText (0, false), "00");
    EXPECT_EQ (readoutText (-3, false), "00");
    EXPECT_EQ (readoutText (120, false), "99");
    EXPECT_EQ (readoutText (99, true), "099");
    EXPECT_EQ (readoutText (150, true), "149");
    EXPECT_EQ (readoutText (-1, true), "000");
}

// Below 79, each flag value has its own fixed colour. From 79 to 99 the colour blends, with 89
// giving the halfway mix, and it holds the end colour beyond 99.
TEST (UnitReadout, StandardColourTurnsRedFrom79)
{
    EXPECT_TRUE (isColour (standardReadoutColour (78, false), 0xff00cc33));
    EXPECT_TRUE (isColour (standardReadoutColour (78, true), 0xff00ff41));
    EXPECT_TRUE (isColour (standardReadoutColour (0, true), 0xff00ff41));
    EXPECT_TRUE (isColour (standardReadoutColour (79, false), 0xffff4d4d));
    EXPECT_TRUE (isColour (standardReadoutColour (79, true), 0xffff4d4d));
    EXPECT_TRUE (isColour (standardReadoutColour (89, false),
                           juce::Colour (0xffff4d4d).interpolatedWith (juce::Colour (0xffb00020), 0.5f).getARGB()));
    EXPECT_TRUE (isColour (standardReadoutColour (99, true), 0xffb00020));
    EXPECT_TRUE (isColour (standardReadoutColour (149, false), 0xffb00020));
}

// Blends from speed 99 to speed 149, with 124 giving the halfway mix; 150 keeps the colour of 149.
TEST (UnitReadout, DangerColourReddensTowards149)
{
    EXPECT_TRUE (isColour (dangerReadoutColour (99), 0xffff2020));
    EXPECT_TRUE (isColour (dangerReadoutColour (149), 0xffff0000));
    EXPECT_TRUE (isColour (dangerReadoutColour (150), 0xffff0000));
    EXPECT_TRUE (isColour (dangerReadoutColour (124), juce::Colour (0xffff2020).interpolatedWith (juce::Colour (0xffff0000), 0.5f).getARGB()));
}

// With danger on, every mode gets 1 in the first half of each 4-unit period and 0.08 in the
// second; 6.5 falls 2.5 into its period, so it is dim.
TEST (UnitReadout, DangerBlinksWithAPeriodOfFourPhaseUnits)
{
    const struct { float phase, multiplier; } cases[] = {
        { 0.0f, 1.0f }, { 1.9f, 1.0f }, { 2.0f, 0.08f }, { 3.9f, 0.08f }, { 4.0f, 1.0f }, { 6.5f, 0.08f },
    };
    for (const auto& c : cases)
        for (int mode : { 0, 2, 3 })
            EXPECT_FLOAT_EQ (readoutAlphaMultiplier (true, mode, 149, c.phase), c.multiplier) << c.phase;
}

TEST (UnitReadout, HighModePulsesFromSpeed90)
{
    const auto range = [] (int speed)
    {
        float lo = 1.0f, hi = 0.0f;
        for (float phase = 0.0f; phase < 20.0f; phase += 0.01f)
        {
            const float m = readoutAlphaMultiplier (false, 2, speed, phase);
            lo = std::min (lo, m);
            hi = std::max (hi, m);
        }
        return std::pair { lo, hi };
    };

    // HIGH (mode 2) dips to 0.94 at speed 90 and to 0.4 at 99, and not at all at 89. Modes 1 and 3
    // stay at 1 at the phase checked.
    EXPECT_NEAR (range (90).first, 0.94f, 1.0e-3f);
    EXPECT_NEAR (range (90).second, 1.0f, 1.0e-3f);
    EXPECT_NEAR (range (99).first, 0.4f, 1.0e-3f);
    EXPECT_NEAR (range (99).second, 1.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (range (89).first, 1.0f);
    EXPECT_FLOAT_EQ (readoutAlphaMultiplier (false, 1, 99, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ (readoutAlphaMultiplier (false, 3, 99, 1.0f), 1.0f);
}

TEST (UnitLamps, WorkedExampleOfTheLampGeometry)
{
    // Radius is 0.22 × 18 = 3.96. The centre takes the cell's centre x but sits 8 below its top.
    // Each glow level adds 2.2 (3.96 + 3 × 2.2 = 10.56), and the bezel is the radius plus 1.5.
    const auto lamp = lampGeometry ({ 376, 142.2f, 42, 18 });
    EXPECT_NEAR (lamp.radius, 3.96f, 1.0e-4f);
    EXPECT_NEAR (lamp.centre.x, 397.0f, 1.0e-4f);
    EXPECT_NEAR (lamp.centre.y, 150.2f, 1.0e-4f);
    EXPECT_NEAR (lamp.glowRadius (3), 10.56f, 1.0e-4f);
    EXPECT_NEAR (lamp.glowRadius (2), 8.36f, 1.0e-4f);
    EXPECT_NEAR (lamp.glowRadius (1), 6.16f, 1.0e-4f);
    EXPECT_NEAR (lamp.bezelRadius(), 5.46f, 1.0e-4f);
    EXPECT_EQ (lamp.caption, juce::Rectangle<int> (376, 156, 42, 11));
}

// While on, the colour blends red to green by the vent clamped to 0–1, and the caption reads On
// from vent 0.001.
TEST (UnitLamps, PowerLampColourAndCaptionAtTheVentEdges)
{
    const auto red = 0xffcc2222u, green = 0xff00e03au;
    const struct { bool isOn; float vent; juce::uint32 colour; const char* caption; } cases[] = {
        { true, 0.0f, red, "Off" },
        { true, 0.0009f, juce::Colour (red).interpolatedWith (juce::Colour (green), 0.0009f).getARGB(), "Off" },
        { true, 0.001f, juce::Colour (red).interpolatedWith (juce::Colour (green), 0.001f).getARGB(), "On" },
        { true, 0.5f, juce::Colour (red).interpolatedWith (juce::Colour (green), 0.5f).getARGB(), "On" },
        { true, 1.0f, green, "On" },
        { true, 1.5f, green, "On" },      // clamped
        { true, -0.5f, red, "Off" },      // clamped
        { false, 1.0f, red, "Off" },      // switched off: red whatever the vent
        { false, 0.0f, red, "Off" },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (isColour (powerLampColour (c.isOn, c.vent), c.colour)) << c.isOn << " " << c.vent;
        EXPECT_EQ (powerLampCaption (c.isOn, c.vent), c.caption) << c.isOn << " " << c.vent;
    }

    // Just open, the lamp is still mostly red.
    const auto justOpen = powerLampColour (true, 0.001f);
    EXPECT_GT (justOpen.getRed(), justOpen.getGreen());
}

TEST (UnitLamps, CaptionAndBezelColoursFollowTheTheme)
{
    // The first flag picks one caption colour outright. Otherwise the second flag gives white at
    // 0.65, and with neither flag set the number chooses: 3 gives white and 2 gives black.
    EXPECT_TRUE (isColour (lampCaptionColour (true, false, 3), juce::Colour (0xffc8c0b0).withAlpha (0.92f).getARGB()));
    EXPECT_TRUE (isColour (lampCaptionColour (false, true, 0), juce::Colours::white.withAlpha (0.65f).getARGB()));
    EXPECT_TRUE (isColour (lampCaptionColour (false, false, 3), juce::Colours::white.withAlpha (0.65f).getARGB()));
    EXPECT_TRUE (isColour (lampCaptionColour (false, false, 2), juce::Colours::black.withAlpha (0.65f).getARGB()));

    EXPECT_TRUE (isColour (lampBezelColour (true, false), 0xff3a3630));
    EXPECT_TRUE (isColour (lampBezelColour (false, true), 0xff0a0c12));
    EXPECT_TRUE (isColour (lampBezelColour (false, false), 0xff2a2e38));
}
