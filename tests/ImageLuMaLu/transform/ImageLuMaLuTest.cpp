/*
 * Checks the lookup tables, the transform that combines pre tables, a colour matrix with offset
 * and post tables, and the factory that assembles such transforms by name. Parts are registered
 * first, setNames then ties a transform name to its colormap, pre and post names in that order,
 * and getLuMaLu fills a transform from them. Transforms hold pointers to tables, so several of
 * them can see the same data, and a later registration can change what an earlier transform reads.
 */
#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Writes every element, so the result does not depend on what the matrix constructor leaves in its
// storage.
Ravell::matrix<double> matrix3(double diagonal)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::matrix<double> m(3, 3, Ravell::Alignment(), allocator);
    for (long r = 0; r < 3; ++r)
        for (long c = 0; c < 3; ++c)
            m[r][c] = r == c ? diagonal : 0.0;
    return m;
}

// Makes one table per channel, because the factory receives only a pointer to the first and no
// count. Entry 10 is changed so that a test can tell these tables from the identity ramp, where it
// would be 10, and the kind differs from the default 0.
template <class T>
std::vector<ImageLut<T>> fileTables(T value)
{
    std::vector<ImageLut<T>> luts(ImageLuMaLu::Channels);
    for (ImageLut<T>& l : luts)
    {
        l.kind = 3;
        l.table[10] = value;
    }
    return luts;
}
} // namespace

TEST(ImageLut, DefaultTableIsTheIdentityRamp)
{
    ImageLut<unsigned short> lut;
    EXPECT_EQ(lut.table.GetSize(), 65536);
    EXPECT_EQ(lut.table[1000], 1000);
    EXPECT_EQ(lut.table[65535], 65535);
    EXPECT_EQ(lut.index, -1);
    EXPECT_EQ(lut.kind, 0);
    ImageLut<float> f;
    EXPECT_EQ(f.table[1000], 1000.0f);
    // Copying a single table copies its entries, so a write to the copy leaves the source at 3.
    // Copying a whole transform shares its tables instead.
    ImageLut<float> copy(f);
    copy.table[3] = 9.0f;
    EXPECT_EQ(f.table[3], 3.0f);
}

TEST(ImageLuMaLu, ANewTransformIsEmpty)
{
    ImageLuMaLu t;
    EXPECT_EQ(t.scaling.min, 0.0);
    EXPECT_EQ(t.scaling.max, 0.0);
    // The table pointers stay null until a factory fills the transform, so they must not be read
    // before that.
    EXPECT_EQ(t.preLuts[0], nullptr);
    EXPECT_EQ(t.postLuts[4], nullptr);
    EXPECT_EQ(t.param.colormap.DY(), 0);
    EXPECT_EQ(t.param.offset, 0.0f);
    EXPECT_EQ(t.param.lutDescriptors[9].kind, 0);
    EXPECT_EQ(t.param.lutDescriptors[9].index, -1);
    EXPECT_TRUE(t.param == ImageLuMaLu().param);
}

TEST(ImageLuMaLuFactory, OnlyAColormap)
{
    ImageLuMaLuFactory factory;
    Ravell::matrix<double> m = matrix3(2.0);
    factory.addColorMap("cm", m);
    factory.addColorMapOffset("cm", 0.25f);
    // The empty pre and post names still give usable identity tables rather than null pointers,
    // and the scaling stays at 0 to 0.
    factory.setNames("t", "cm", "", "");
    ImageLuMaLu t;
    EXPECT_FALSE(factory.getLuMaLu("t", t).isError());
    EXPECT_EQ(t.param.colormap[2][2], 2.0);
    EXPECT_EQ(t.param.colormap[0][1], 0.0);
    EXPECT_EQ(t.param.offset, 0.25f);
    ASSERT_NE(t.preLuts[0], nullptr);
    EXPECT_EQ(t.preLuts[0]->table[77], 77.0f);
    EXPECT_EQ(t.postLuts[3]->table[77], 77);
    EXPECT_EQ(t.scaling.max, 0.0);
}

TEST(ImageLuMaLuFactory, PostLutsWithAndWithoutScaling)
{
    ImageLuMaLuFactory factory;
    std::vector<ImageLut<unsigned short>> post = fileTables<unsigned short>(5);
    factory.addPostLut("p", post.data());
    factory.setNames("t", "", "", "p");
    ImageLuMaLu t;
    factory.getLuMaLu("t", t);
    // With post tables but no scaling set, the range defaults to the full 0 to 65535.
    EXPECT_EQ(t.scaling.min, 0.0);
    EXPECT_EQ(t.scaling.max, 65535.0);
    EXPECT_EQ(t.postLuts[1]->table[10], 5);

    // Scaling is stored under the post table's name and is picked up by the next getLuMaLu, with
    // no need to call setNames again.
    factory.setLutScaling("p", 64, 940);
    ImageLuMaLu s;
    factory.getLuMaLu("t", s);
    EXPECT_EQ(s.scaling.min, 64.0);
    EXPECT_EQ(s.scaling.max, 940.0);
}

TEST(ImageLuMaLuFactory, UnknownNamesGiveIdentityTables)
{
    ImageLuMaLuFactory factory;
    ImageLuMaLu t;
    EXPECT_FALSE(factory.getLuMaLu("nothing", t).isError());
    EXPECT_EQ(t.preLuts[0]->table[65535], 65535.0f);
    EXPECT_EQ(t.postLuts[0]->table[12], 12);
    EXPECT_EQ(t.param.colormap.DY(), 0);
}

TEST(ImageLuMaLuFactory, TablesFromFilesNeverCompareEqual)
{
    ImageLuMaLuFactory factory;
    std::vector<ImageLut<float>> pre = fileTables<float>(1.5f);
    factory.addPreLut("pre", pre.data());
    factory.setNames("t", "", "pre", "");
    ImageLuMaLu a, b;
    factory.getLuMaLu("t", a);
    factory.getLuMaLu("t", b);
    EXPECT_FALSE(a.param == b.param);
    // A transform with such tables is unequal even to itself, so equal parameters cannot be used
    // to recognise an unchanged one.
    EXPECT_TRUE(a.param != a.param);

    Ravell::matrix<double> m = matrix3(1.0);
    factory.addColorMap("cm", m);
    factory.setNames("id", "cm", "", "");
    ImageLuMaLu c, d;
    factory.getLuMaLu("id", c);
    factory.getLuMaLu("id", d);
    EXPECT_TRUE(c.param == d.param);
    d.setOffset(1.0f);
    EXPECT_FALSE(c.param == d.param);
    // NaN is unequal to itself, so an offset of NaN makes the parameters unequal to themselves
    // too.
    d.setOffset(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(d.param == d.param);
}

TEST(ImageLuMaLuFactory, RegisteringAgainChangesEarlierTransforms)
{
    ImageLuMaLuFactory factory;
    std::vector<ImageLut<float>> first = fileTables<float>(1.0f);
    factory.addPreLut("pre", first.data());
    factory.setNames("t", "", "pre", "");
    ImageLuMaLu t;
    factory.getLuMaLu("t", t);
    EXPECT_EQ(t.preLuts[0]->table[10], 1.0f);

    std::vector<ImageLut<float>> second = fileTables<float>(2.0f);
    // Registering under the same name changes the tables that t already points to: its entry 10
    // goes from 1 to 2 without another getLuMaLu.
    factory.addPreLut("pre", second.data());
    EXPECT_EQ(t.preLuts[0]->table[10], 2.0f);

    // An empty name keeps the pre LUT set registered before.
    factory.setNames("t", "", "", "");
    ImageLuMaLu u;
    factory.getLuMaLu("t", u);
    EXPECT_EQ(u.preLuts[4]->table[10], 2.0f);
}

TEST(ImageLuMaLu, CopiesShareTheTables)
{
    ImageLuMaLuFactory factory;
    ImageLuMaLu t;
    // The unknown name still supplies identity tables, so the pointers compared below are not
    // simply both null.
    factory.getLuMaLu("x", t);
    ImageLuMaLu copy(t);
    EXPECT_EQ(copy.preLuts[2], t.preLuts[2]);
    // Self-assignment must not let go of the tables before taking them over again.
    copy = copy;
    EXPECT_EQ(copy.postLuts[2], t.postLuts[2]);
    // A null colormap is accepted and leaves an empty matrix with no rows.
    copy.setColormap(nullptr);
    EXPECT_EQ(copy.param.colormap.DY(), 0);
}
