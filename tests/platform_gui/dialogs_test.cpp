/*
 * Checks QtNameFilters, which turns bar-separated description and pattern pairs into one Qt filter
 * string per pair.
 */
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

TEST(OpenPictureDialog, EachFilterPairBecomesOneQtFilter) {
    const QStringList filters = QtNameFilters(
        u"All (*.gif;*.png;*.jpg;*.jpeg;*.bmp)|*.gif;*.png;*.jpg;*.jpeg;*.bmp|GIF Image (*.gif)|*.gif|"
        u"Bitmaps (*.bmp)|*.bmp");
    // Semicolons between the patterns become spaces inside the parentheses.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("All (*.gif *.png *.jpg *.jpeg *.bmp)"),
                                    QStringLiteral("GIF Image (*.gif)"), QStringLiteral("Bitmaps (*.bmp)")}));
}

TEST(OpenPictureDialog, ADescriptionWithoutPatternsGetsThem) {
    // A description with no parenthesised patterns gets its pair's pattern appended in
    // parentheses.
    EXPECT_EQ(QtNameFilters(u"Palvex|*.zkr"), QStringList{QStringLiteral("Palvex (*.zkr)")});
}
