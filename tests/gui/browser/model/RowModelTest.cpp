/*
 * Checks three helpers that work on values alone, without files or visible windows: the row model
 * with its ways to copy and change a row, the validators that pull a typed number into its range,
 * and the conversion of a typed name with # characters into a file pattern and a shown name.
 */
#include "gui/browser/AExtLineEdit.h"
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/SequenceItemsDialog.h"

#include <gtest/gtest.h>

TEST(FolderItemModelTest, DefaultsAdjustAssignAndReset)
{
    FolderItemModel plain(QStringLiteral("README"), FolderItemModel::File);
    // A start of -1 means that there is no frame number. The other defaults describe an empty
    // range.
    EXPECT_EQ(-1, plain.start());
    EXPECT_EQ(0, plain.end());
    EXPECT_EQ(1, plain.increment());
    EXPECT_EQ(0, plain.count());

    FolderItemModel seq(QStringLiteral("s_%04d.dpx"), QStringLiteral("s_####.dpx"), FolderItemModel::ImageSequence, 10,
                        20, 1, 6, 4, 10, Kivo::Beam::ZR_DPX, 11);
    FolderItemModel other(QStringLiteral("t_%02d.dpx"), QString(), FolderItemModel::NonImageSequence, 1, 5, 2, 0, 0, 0,
                          Kivo::Beam::ZR_UNKNOWN, 3);
    FolderItemModel target(seq);
    // Takes over names and range but keeps count, kind and image type. The count stays at 11
    // although 1 to 5 in steps of 2 makes 3 files, so a caller can't rely on it matching the new
    // range.
    target.adjust(other);
    EXPECT_EQ(QStringLiteral("t_%02d.dpx"), target.name());
    EXPECT_TRUE(target.changeDialogName().isEmpty());
    EXPECT_EQ(1, target.start());
    EXPECT_EQ(5, target.end());
    EXPECT_EQ(2, target.increment());
    EXPECT_EQ(11, target.count());
    EXPECT_EQ(FolderItemModel::ImageSequence, target.type());
    EXPECT_EQ(Kivo::Beam::ZR_DPX, target.imageType());

    // Assignment copies the whole row, including the count and kind that adjust leaves alone.
    target = other;
    EXPECT_EQ(3, target.count());
    EXPECT_EQ(FolderItemModel::NonImageSequence, target.type());
    FolderItemModel fromPointer(&seq);
    EXPECT_EQ(11, fromPointer.count());

    // Sets kind, size and image type, and leaves name and start as they were, even for a row that
    // was a plain file.
    plain.ResetItem(6, 4, 10, Kivo::Beam::ZR_DPX);
    EXPECT_EQ(FolderItemModel::ImageSequence, plain.type());
    EXPECT_EQ(-1, plain.start());
    EXPECT_EQ(QStringLiteral("README"), plain.name());
    EXPECT_EQ(6, plain.imageWidth());
    EXPECT_EQ(10, plain.imageDepth());
}

TEST(FixupValidatorTest, ClampsIntoTheRange)
{
    // fixup changes the string in place. "abc" reads as 0, which lies below the range, and so
    // becomes the lower bound 1.
    IntFixupValidator v(1, 100, nullptr, "v");
    EXPECT_EQ(QStringLiteral("v"), v.objectName());
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"250", "100"}, {"0", "1"}, {"abc", "1"}, {"50", "50"}, {"-7", "1"}};
    for (const auto& c : cases)
    {
        QString s = QString::fromLatin1(c.in);
        v.fixup(s);
        EXPECT_EQ(QString::fromLatin1(c.out), s) << c.in;
    }
    // text that is no number stays when 0 is inside the range
    IntFixupValidator wide(-1, 10);
    // Empty text also reads as 0, but here 0 lies within -1 to 10, so there is nothing to clamp
    // and the text is left alone.
    QString empty;
    wide.fixup(empty);
    EXPECT_TRUE(empty.isEmpty());

    // The 3 acts as a number of significant digits, not of decimals: 1.23456 becomes "1.23", and
    // the bound 2.0 is written as "2".
    DoubleFixupValidator d(0.5, 2.0, 3);
    QString s = QStringLiteral("7.25");
    d.fixup(s);
    EXPECT_EQ(QStringLiteral("2"), s);
    s = QStringLiteral("0.1");
    d.fixup(s);
    EXPECT_EQ(QStringLiteral("0.5"), s);
    s = QStringLiteral("1.23456");
    d.fixup(s);
    EXPECT_EQ(QStringLiteral("1.23"), s);
}

TEST(NamePairTest, HashRunsBecomeTheFrameConversion)
{
    // The last run of # becomes the conversion, and earlier ones stay as text: "a#b##c" gives
    // "a#b%02dc". A percent is doubled in the pattern but not in the shown name, which is empty if
    // there is no # at all.
    const struct
    {
        const char* typed;
        const char* name;
        const char* changeDialogName;
    } cases[] = {
        {"shot_####.dpx", "shot_%04d.dpx", "shot_####.dpx"},
        {"plain.dpx", "plain.dpx", ""},
        {"a#b##c", "a#b%02dc", "a#b##c"},
        {"100%_##.dpx", "100%%_%02d.dpx", "100%_##.dpx"},
        {"#", "%01d", "#"},
    };
    for (const auto& c : cases)
    {
        QString name, cdn;
        SequenceItemsDialog::namePair(QString::fromLatin1(c.typed), &name, &cdn);
        EXPECT_EQ(QString::fromLatin1(c.name), name) << c.typed;
        EXPECT_EQ(QString::fromLatin1(c.changeDialogName), cdn) << c.typed;
    }
    // overlong typed names are cut at 1023 characters
    QString name, cdn;
    SequenceItemsDialog::namePair(QString(5000, QLatin1Char('x')) + QStringLiteral("_##"), &name, &cdn);
    EXPECT_EQ(1023, name.size());
    // The "_##" comes after 5000 letters and is lost in the cut, so no conversion is left and the
    // shown name is empty.
    EXPECT_TRUE(cdn.isEmpty());
}
