/*
 * Pins the computed home screen sizes and the wide-display test to worked numbers, without opening
 * a window.
 */
#include "shell/SchermAanpassing.h"
#include "support/TestFixture.h"

class SchermAanpassingTest : public SuiteTest {};

TEST_F(SchermAanpassingTest, BookkeepingHomeScreenSizes) {
    const auto b = SchermAanpassing::BerekenBoekhouding(12000, 9000, 300, false);
    EXPECT_EQ(b.schermBreedte, 11820);
    // The height loses three status bars: 9000 - 3 * 300 = 8100.
    EXPECT_EQ(b.schermHoogte, 8100);
    EXPECT_EQ(b.paneelBreedte, 4200);
    EXPECT_EQ(b.paneelHoogte, 2250);
    EXPECT_EQ(b.rijHoogte[0], 523);
    EXPECT_EQ(b.rijHoogte[1], 100);
    EXPECT_EQ(b.rijHoogte[6], 262);
    // The font follows the panel width: 4200 / 450 is about 9.33.
    EXPECT_DOUBLE_EQ(b.letterGrootte[2], 4200.0 / 450);

    const auto laag = SchermAanpassing::BerekenBoekhouding(12000, 900, 300, false);
    EXPECT_FALSE(laag.hoogteGezet); // not taller than three status bars: height kept
    EXPECT_TRUE(laag.breedteGezet);
    EXPECT_TRUE(SchermAanpassing::BerekenBoekhouding(12000, 9000, 300, true).overslaan);
}

TEST_F(SchermAanpassingTest, WideDisplays) {
    EXPECT_TRUE(SchermAanpassing::IsBreedBeeld(1920, 1080));
    // Exactly 3:2 still counts as wide, while 1280 by 1024 (1.25) does not.
    EXPECT_TRUE(SchermAanpassing::IsBreedBeeld(1440, 960));
    EXPECT_FALSE(SchermAanpassing::IsBreedBeeld(1280, 1024));
}
