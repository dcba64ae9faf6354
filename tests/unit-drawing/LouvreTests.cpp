/*
 * Checks how the vent's slats are laid out in the unit's middle area, as louvres or as a grille,
 * and which plume variant the mode and look flags choose. The example middle rectangle is the one
 * the standard layout gives for a 500×330 unit.
 */
#include "unit/AirPlume.h"
#include "unit/Louvres.h"
#include "unit-drawing/UnitTestSupport.h"

using namespace kelvaro::test;

namespace
{
const RectF exampleMiddle { 62, 168.2f, 376, 139.8f };
} // namespace

TEST (UnitLouvres, WorkedExampleOfTheSlats)
{
    // The louvre area starts 44 below the middle and is 51.8 high, so 7 slats have a pitch of 7.4.
    // At vent 0.5 a slat takes 0.3 of the pitch (2.22), halfway between closed 0.45 and open 0.15.
    // Half the 5.18 gap sits above the first slat: 212.2 + 2.59 = 214.79. Slats are inset 10 more
    // on each side.
    const auto slats = louvreSlats (exampleMiddle, 0.5f);
    ASSERT_EQ (slats.count, 7);
    EXPECT_NEAR (slats.pitch, 7.4f, 1.0e-4f);
    EXPECT_NEAR (slats.height, 2.22f, 1.0e-4f);
    EXPECT_NEAR (slats.gap(), 5.18f, 1.0e-4f);
    EXPECT_NEAR (slats.corner, 5.0f, 1.0e-4f);
    expectRect (slats.slat (0), { 88, 214.79f, 324, 2.22f }, "first slat");
    expectRect (slats.slat (6), { 88, 259.19f, 324, 2.22f }, "last slat");
}

TEST (UnitLouvres, SlatShareOfThePitchFollowsTheVent)
{
    // The grille has 10 slats with a pitch of 6.78, starting 36 below the middle, and its corner
    // stays 2.5 whatever the vent.
    const struct { const char* name; SlatStack slats; int count; float pitch, share, corner; } cases[] = {
        { "louvres closed", louvreSlats (exampleMiddle, 0.0f), 7, 51.8f / 7, 0.45f, 4.0f },
        { "louvres open", louvreSlats (exampleMiddle, 1.0f), 7, 51.8f / 7, 0.15f, 6.0f },
        { "off look", closedLouvreSlats (exampleMiddle), 7, 51.8f / 7, 0.42f, 4.0f },
        { "grille closed", grilleSlats (exampleMiddle, 0.0f), 10, 6.78f, 0.38f, 2.5f },
        { "grille open", grilleSlats (exampleMiddle, 1.0f), 10, 6.78f, 0.16f, 2.5f },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.slats.count, c.count) << c.name;
        EXPECT_NEAR (c.slats.pitch, c.pitch, 1.0e-4f) << c.name;
        EXPECT_NEAR (c.slats.height, c.share * c.pitch, 1.0e-4f) << c.name;
        EXPECT_NEAR (c.slats.corner, c.corner, 1.0e-4f) << c.name;
        // Each slat sits in the middle of its pitch.
        EXPECT_NEAR (c.slats.slat (0).getY() - c.slats.gap() / 2, exampleMiddle.getY() + (c.count == 10 ? 36 : 44), 1.0e-3f) << c.name;
    }

    const auto grille = grilleSlats (exampleMiddle, 0.5f);
    expectRect (grille.slat (0), { 78, 204.2f + (6.78f - 0.27f * 6.78f) / 2, 344, 0.27f * 6.78f }, "grille slat");
}

TEST (UnitLouvres, ShortOrNarrowMiddleAreasHaveNoSlats)
{
    // An 80-high middle leaves no room, so pitch and height are 0; areas too narrow give width 0.
    const auto shortArea = louvreSlats ({ 0, 0, 300, 80 }, 0.5f);
    EXPECT_FLOAT_EQ (shortArea.pitch, 0.0f);
    EXPECT_FLOAT_EQ (shortArea.height, 0.0f);
    EXPECT_FLOAT_EQ (louvreSlats ({ 0, 0, 40, 200 }, 0.5f).width, 0.0f);
    EXPECT_FLOAT_EQ (grilleSlats ({ 0, 0, 20, 200 }, 0.5f).width, 0.0f);
}

TEST (UnitPlume, VariantPrecedence)
{
    // Mode 3 decides first, then danger, then the retro or dark flag, and light when neither is
    // set.
    const struct { int mode; bool danger, dark, retro; PlumeVariant expected; } cases[] = {
        { 3, true, false, true, PlumeVariant::spark },  // SPARK wins, also in danger mode
        { 3, false, true, false, PlumeVariant::spark },
        { 2, true, false, true, PlumeVariant::danger }, // danger over every theme
        { 0, true, true, false, PlumeVariant::danger },
        { 1, false, false, false, PlumeVariant::light },
        { 1, false, false, true, PlumeVariant::retro },
        { 1, false, true, false, PlumeVariant::dark },
    };
    for (const auto& c : cases)
        EXPECT_EQ (choosePlumeVariant (c.mode, c.danger, c.dark, c.retro), c.expected)
            << c.mode << " " << c.danger << " " << c.dark << " " << c.retro;
}
