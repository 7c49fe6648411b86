/*
 * Checks the archive byte format by writing with ArchiveWriter and reading back with
 * ArchiveReader: little-endian numbers, counts with a 0xFFFF escape, strings marked FF FE FF with
 * tiered lengths, eight-bit strings read without that marker, and object headers whose classes and
 * objects share one counter. Each round trip expects the reader to stop exactly where the writer
 * did. Damaged input must make a read return false with a non-empty Error(), and after one failure
 * later reads fail as well.
 */
#include <gtest/gtest.h>

#include "platform/archive.h"

using platform::ArchiveReader;
using platform::ArchiveWriter;

namespace {

// Narrows each int to a byte so that expected bytes can be written as brace lists; a value above
// 255 would wrap.
std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) out.push_back(static_cast<uint8_t>(b));
    return out;
}

TEST(Archive, NumbersAreLittleEndian) {
    ArchiveWriter w;
    w.WriteInt32(-2);
    w.WriteDouble(1.0);
    // -2 is FE FF FF FF; the double 1.0 is 0x3FF0000000000000, so its low six bytes are zero and
    // F0 3F come last.
    EXPECT_EQ(w.Bytes(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    ArchiveReader r(w.Bytes());
    int32_t i;
    double d;
    ASSERT_TRUE(r.ReadInt32(i) && r.ReadDouble(d));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(r.AtEnd());
}

TEST(Archive, CountsUseTheEscapeAboveAWord) {
    struct Case {
        uint32_t count;
        std::vector<uint8_t> bytes;
    };
    // Counts below 0xFFFF take two bytes; 0xFFFF is the escape, so 0xFFFF and above become FF FF
    // plus four bytes, e.g. 0x12345678 as FF FF 78 56 34 12.
    const Case cases[] = {
        {0, Bytes({0, 0})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {0x12345678, Bytes({0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12})},
    };
    for (const auto& c : cases) {
        ArchiveWriter w;
        w.WriteCount(c.count);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.count;
        ArchiveReader r(c.bytes);
        uint32_t back = 0;
        EXPECT_TRUE(r.ReadCount(back));
        EXPECT_EQ(back, c.count);
    }
}

TEST(Archive, StringsCarryTheUnicodeMarkerAndLengthTiers) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // After the FF FE FF marker the length takes one byte up to 254; 255 escapes to a word (255
    // gives FF FF 00), and 0xFFFE escapes again to FF FF then four bytes.
    const Case cases[] = {
        {0, Bytes({0xFF, 0xFE, 0xFF, 0x00})},
        {254, Bytes({0xFF, 0xFE, 0xFF, 0xFE})},
        {255, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        std::u16string text(c.length, u'\u00e9');
        if (!text.empty()) text.back() = u'\xdc00';  // a lone surrogate is carried as it is
        ArchiveWriter w;
        w.WriteString(text);
        // The prefix plus two bytes per UTF-16 unit, so nothing follows the text.
        ASSERT_EQ(w.Bytes().size(), c.prefix.size() + 2 * c.length);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), w.Bytes().begin())) << c.length;
        ArchiveReader r(w.Bytes());
        std::u16string back;
        ASSERT_TRUE(r.ReadString(back));
        EXPECT_EQ(back, text);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(Archive, ReadsEightBitStringsWithoutTheMarker) {
    // Without the marker the first byte is the length: 3 reads A, 0xE9 and 0x80, which come back
    // as é and the euro sign; then FF escapes to the word length 2 for "hi".
    const auto bytes = Bytes({3, 'A', 0xE9, 0x80, 0xFF, 0x02, 0x00, 'h', 'i'});
    ArchiveReader r(bytes);
    std::u16string a, b;
    ASSERT_TRUE(r.ReadString(a));
    EXPECT_EQ(a, u"A\u00e9\u20ac");
    ASSERT_TRUE(r.ReadString(b));
    EXPECT_EQ(b, u"hi");
}

TEST(Archive, ClassesAndObjectsShareOneCounter) {
    ArchiveWriter w;
    w.WriteObjectHeader("COdometerItem", 1);  // class 1, object 2
    w.WriteObjectHeader("COdometerItem", 1);  // object 3
    w.WriteObjectHeader("CSecond", 2);        // class 4, object 5
    w.WriteObjectHeader("CSecond", 2);
    // A new class is FF FF, the schema word, the name-length word and the name; a repeat is the
    // class number with the top bit set, 01 80 for class 1 and 04 80 for class 4.
    const auto want =
        Bytes({0xFF, 0xFF, 1,    0,    13,   0, 'C', 'O', 'd', 'o', 'm', 'e', 't', 'e', 'r', 'I', 't',  'e',
               'm',  0x01, 0x80, 0xFF, 0xFF, 2, 0,   7,   0,   'C', 'S', 'e', 'c', 'o', 'n', 'd', 0x04, 0x80});
    EXPECT_EQ(w.Bytes(), want);
    ArchiveReader r(want);
    EXPECT_TRUE(r.ReadObjectHeader("COdometerItem", 1));
    EXPECT_TRUE(r.ReadObjectHeader("COdometerItem", 1));
    EXPECT_TRUE(r.ReadObjectHeader("CSecond", 2));
    EXPECT_TRUE(r.ReadObjectHeader("CSecond", 2));
    EXPECT_TRUE(r.AtEnd());
}

TEST(Archive, ClassReferencesBeyondTheWordUseTheBigTag) {
    ArchiveWriter w;
    w.WriteObjectHeader("C", 1);
    for (int i = 0; i < 0x7FFF; ++i) w.WriteObjectHeader("D", 1);  // pushes the counter past 0x7FFF
    const size_t before = w.Bytes().size();
    w.WriteObjectHeader("E", 1);  // a new class numbered above 0x7FFF
    w.WriteObjectHeader("E", 1);
    // Skips the seven bytes of E's first header (FF FF, schema word, length word, one-letter
    // name), leaving only the second header's reference.
    const std::vector<uint8_t> tail(w.Bytes().begin() + static_cast<long>(before) + 7, w.Bytes().end());
    const uint32_t index = 0x8003;  // C 1, its object 2, D 3, D's objects 4 to 0x8002
    // Past 15 bits the reference is 7F FF and then four bytes with the top bit set, here
    // 0x80008003.
    EXPECT_EQ(tail, Bytes({0xFF, 0x7F, static_cast<int>(index & 0xFF), static_cast<int>((index >> 8) & 0xFF),
                           static_cast<int>((index >> 16) & 0xFF), 0x80}));
    ArchiveReader r(w.Bytes());
    EXPECT_TRUE(r.ReadObjectHeader("C", 1));
    for (int i = 0; i < 0x7FFF; ++i) ASSERT_TRUE(r.ReadObjectHeader("D", 1));
    EXPECT_TRUE(r.ReadObjectHeader("E", 1));
    EXPECT_TRUE(r.ReadObjectHeader("E", 1)) << r.Error();
}

TEST(Archive, DamageIsAFailureNotACrash) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case must fail within two header reads: empty or cut input, a name or schema other than
    // C and 1, a reference to an unassigned number, the null tag, a reference to object 2 where a
    // new object is expected, or a name length of 0xFFFF with nothing behind it.
    const Case cases[] = {
        {"empty", {}},
        {"cut header", Bytes({0xFF, 0xFF, 1})},
        {"unknown class", Bytes({0xFF, 0xFF, 1, 0, 1, 0, 'X'})},
        {"other schema", Bytes({0xFF, 0xFF, 2, 0, 1, 0, 'C'})},
        {"reference to nothing", Bytes({0x05, 0x80})},
        {"null object", Bytes({0x00, 0x00})},
        {"object reference", Bytes({0xFF, 0xFF, 1, 0, 1, 0, 'C', 0x02, 0x00})},
        {"absurd class name", Bytes({0xFF, 0xFF, 1, 0, 0xFF, 0xFF})},
    };
    for (const auto& c : cases) {
        ArchiveReader r(c.bytes);
        bool ok = r.ReadObjectHeader("C", 1);
        if (ok) ok = r.ReadObjectHeader("C", 1);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(r.Error().empty()) << c.what;
    }
    // A string that claims more than the archive holds is refused before allocating.
    const auto claim = Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0});
    ArchiveReader huge(claim);
    std::u16string s;
    EXPECT_FALSE(huge.ReadString(s));
    EXPECT_TRUE(s.empty());
    // After a failure every read fails.
    uint8_t b;
    EXPECT_FALSE(huge.ReadByte(b));
}

}  // namespace
