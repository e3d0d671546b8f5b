/*
 * Checks the image request record: its constructors, its printed form, the cutting of long texts,
 * and its transfer as raw bytes. The texts sit in fixed arrays inside the object, which is why
 * length limits and zero filling matter. The printed form leaves out the texts and the preflight
 * flag, so the tests check those fields directly.
 */
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ImageOutput/ImageDefinition.h"

namespace
{
std::string text(const ImageDefinition& d)
{
    std::ostringstream out;
    out << d;
    return out.str();
}

// Every byte after the text is zero.
bool zeroAfterText(const char (&array)[ImageDefinition::TextSize])
{
    // Starts at the terminator and runs to the end of the array. The parameter is a reference to
    // an array, so sizeof gives the full size and not that of a pointer. Leftover bytes would
    // otherwise travel along when the object is copied as raw memory.
    for (size_t i = std::strlen(array); i < sizeof(array); ++i)
        if (array[i] != 0)
            return false;
    return true;
}
} // namespace

TEST(ImageDefinition, ConstructorsAndTextForm)
{
    const ImageDefinition empty;
    EXPECT_EQ(text(empty), "abs: -1, job: -1, total: 0, ThumbnailMaxPixels: 0");
    EXPECT_FALSE(empty.preflight);
    EXPECT_STREQ(empty.sequenceName, "");
    EXPECT_STREQ(empty.thumbnailDirectory, "");
    EXPECT_TRUE(zeroAfterText(empty.sequenceName));
    EXPECT_TRUE(zeroAfterText(empty.thumbnailDirectory));

    // The absolute frame comes first and the job frame second; both are -1 when not given.
    const ImageDefinition two(17, 3);
    EXPECT_EQ(text(two), "abs: 17, job: 3, total: 0, ThumbnailMaxPixels: 0");
    EXPECT_FALSE(two.preflight);

    const ImageDefinition full(5, 2, "shot_0005.dpx", "/tmp/thumbs", 256);
    EXPECT_EQ(text(full), "abs: 5, job: 2, total: 0, ThumbnailMaxPixels: 256");
    EXPECT_STREQ(full.sequenceName, "shot_0005.dpx");
    EXPECT_STREQ(full.thumbnailDirectory, "/tmp/thumbs");
    EXPECT_FALSE(full.preflight);

    // Numbers are decimal whatever the stream was set to, and the stream keeps its setting.
    std::ostringstream hex;
    // In hexadecimal 256 would read 100. The 255 printed afterwards as ff shows that the stream is
    // still in hexadecimal.
    hex << std::hex << full << " " << 255;
    EXPECT_EQ(hex.str(), "abs: 5, job: 2, total: 0, ThumbnailMaxPixels: 256 ff");

    // Null texts are accepted and stored as empty ones.
    const ImageDefinition nulls(1, 1, nullptr, nullptr, 0);
    EXPECT_STREQ(nulls.sequenceName, "");
    EXPECT_STREQ(nulls.thumbnailDirectory, "");
}

TEST(ImageDefinition, LongTextsAreCutAndCopiesKeepThem)
{
    const std::string longName(2000, 'n');
    const std::string longDir(1500, 'd');
    ImageDefinition original(1, 0, longName.c_str(), longDir.c_str(), 64);
    // One place is kept for the terminator, so 2000 characters are cut to 1023 and index 1023
    // holds the zero.
    EXPECT_EQ(std::string(original.sequenceName), longName.substr(0, 1023));
    EXPECT_EQ(original.sequenceName[1023], '\0');
    EXPECT_EQ(std::string(original.thumbnailDirectory), longDir.substr(0, 1023));

    // Set before the copies are made, so that the loop below can tell whether the flag is carried
    // over.
    original.setPreflight();
    const ImageDefinition copy(original);
    ImageDefinition assigned;
    assigned = original;
    // The cast gives both pointers the same const type, which the braced list needs to deduce its
    // element type.
    for (const ImageDefinition* d : {&copy, static_cast<const ImageDefinition*>(&assigned)})
    {
        EXPECT_EQ(std::string(d->sequenceName), longName.substr(0, 1023));
        EXPECT_EQ(std::string(d->thumbnailDirectory), longDir.substr(0, 1023));
        EXPECT_TRUE(d->preflight);
        EXPECT_EQ(d->thumbnailMaxPixels, 64);
        EXPECT_EQ(d->absFrame, 1);
        EXPECT_EQ(d->jobFrame, 0);
    }
    ImageDefinition& self = assigned;
    // Assigning an object to itself must leave its texts intact.
    assigned = self;
    EXPECT_EQ(std::string(assigned.sequenceName), longName.substr(0, 1023));
}

TEST(ImageDefinition, TravelsAsPlainBytes)
{
    // The worker queue copies the request into a message block and uses the bytes in place.
    const ImageDefinition original(9, 4, "clip.dpx", "/thumbs", 128);
    char block[sizeof(ImageDefinition)];
    std::memcpy(block, &original, sizeof(original));
    ImageDefinition received;
    // The bytes go back into a real object before any field is read, since a char array need not
    // be aligned for this type. A string or pointer member would break the transfer, because only
    // an address would be copied.
    std::memcpy(&received, block, sizeof(received));
    EXPECT_EQ(text(received), text(original));
    EXPECT_STREQ(received.sequenceName, "clip.dpx");
    EXPECT_STREQ(received.thumbnailDirectory, "/thumbs");
}
