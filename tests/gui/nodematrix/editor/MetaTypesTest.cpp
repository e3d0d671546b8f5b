/*
 * Checks the registration of the node editor's value types with Qt's meta type system, from the
 * names they are looked up by to the values they carry inside a QVariant. Type ids are shared by
 * the whole process, so a second editor has to leave them as they are. The last test packs a
 * lookup table and a list of pairs and reads them back.
 */
#include "tests/gui/nodematrix/editor/EditorFixture.h"

#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"

#include <QVariant>

TOOLKIT_TEST_ENVIRONMENT();

TEST_F(EditorTest, EditorRegistersTheValueTypesUnderTheirNames)
{
    using Types = Zr::ZrNodeMatrixQtMetaTypes;
    // QMetaType::type gives 0 for an unknown name, so without this check the next comparison would
    // also hold if both sides were 0.
    EXPECT_NE(Types::getTypeId_StdDoubleVector(), 0);
    EXPECT_EQ(Types::getTypeId_StdDoubleVector(), QMetaType::type("StdDoubleVector"));
    EXPECT_EQ(Types::getTypeId_StdDoublePairVector(), QMetaType::type("StdDoublePairVector"));
    EXPECT_EQ(Types::getTypeId_ValueData(), QMetaType::type("ValueData"));
    EXPECT_EQ(Types::getTypeId_ZrlutU16(), QMetaType::type("ZRlutU16"));
    // The template spelling is an alias: both names have to lead to the same id.
    EXPECT_EQ(Types::getTypeId_ZrlutU16(), QMetaType::type("ZRlut<U16>"));
    const QList<int> ids = {Types::getTypeId_StdDoubleVector(), Types::getTypeId_StdDoublePairVector(),
                            Types::getTypeId_ValueData(), Types::getTypeId_ZrlutU16()};
    // A set drops equal ids, so four entries left mean that no two types share one.
    EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), 4);

    // Variants of these types carry the registered ids.
    EXPECT_EQ(QVariant::fromValue(StdDoubleVector{1.0, 2.0}).userType(), Types::getTypeId_StdDoubleVector());
    EXPECT_EQ(QVariant::fromValue(StdDoublePairVector{{1.0, 2.0}}).userType(), Types::getTypeId_StdDoublePairVector());
    EXPECT_EQ(QVariant::fromValue(VariantValueTableData()).userType(), Types::getTypeId_ValueData());
    EXPECT_EQ(QVariant::fromValue(ZRlut<unsigned short>()).userType(), Types::getTypeId_ZrlutU16());
}

TEST_F(EditorTest, SecondEditorRegistersNothing)
{
    const int before = Zr::ZrNodeMatrixQtMetaTypes::getTypeId_ValueData();
    std::unique_ptr<Zr::ZrNodeMatrixEditor> second(makeEditor("second"));
    EXPECT_FALSE(Zr::ZrNodeMatrixQtMetaTypes::registerMetaTypes().isError());
    EXPECT_EQ(Zr::ZrNodeMatrixQtMetaTypes::getTypeId_ValueData(), before);
}

TEST_F(EditorTest, ValuesSurviveTheVariant)
{
    ZRlut<unsigned short> lut(3, 16);
    ASSERT_FALSE(lut.alloc(true).isError());
    // The value sits away from the first channel and entry, so a copy of just the start of the
    // table would be noticed.
    lut.getValues()[1][5] = 4711;
    const QVariant packed = QVariant::fromValue(lut);
    const ZRlut<unsigned short> unpacked = packed.value<ZRlut<unsigned short>>();
    EXPECT_EQ(unpacked.getNoOfChan(), 3u);
    EXPECT_EQ(unpacked.getDepth(), 16u);
    EXPECT_EQ(unpacked.getValues()[1][5], 4711);

    const QVariant pairs = QVariant::fromValue(StdDoublePairVector{{0.25, 0.5}, {1.0, 2.0}});
    EXPECT_EQ(pairs.value<StdDoublePairVector>().at(1).second, 2.0);
}
