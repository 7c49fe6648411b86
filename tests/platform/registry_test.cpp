/*
 * Tests the registry that keeps each root's keys as a text file in the registry editor's export
 * form. Keys are created, written, reopened and read back, and the file's exact text is compared.
 * The tests also cover the header and encoding forms the editor writes, rewrite stability at
 * line-continuation edges, and the handling of a damaged file. WriteHive swaps in a new
 * current-user file and resets the cache, so the next Open parses those bytes; HiveText returns
 * the file's raw bytes as a string.
 */
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "support/device_test.h"

using namespace platform;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

class Registry : public testing_support::DeviceFolderTest {
protected:
    // The cache reset after writing makes the next Open read these bytes rather than a hive
    // already loaded by an earlier step.
    void WriteHive(const std::vector<uint8_t>& bytes) {
        WriteBytes(RegistryFile(RegistryRoot::CurrentUser), bytes);
        ResetRegistryCache();
    }
    std::string HiveText() {
        const auto b = ReadBytes(RegistryFile(RegistryRoot::CurrentUser));
        return std::string(b.begin(), b.end());
    }
};

// Each code unit is written low byte first after the FF FE mark, so the result is little-endian
// UTF-16; a surrogate pair goes in as its two units.
std::vector<uint8_t> Utf16WithBom(const std::u16string& text) {
    std::vector<uint8_t> out = {0xFF, 0xFE};
    for (char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

// Each char becomes one byte, so UTF-8 text from ToUtf8 passes through byte for byte.
std::vector<uint8_t> Ascii(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(Registry, CreatesKeysAndWritesTheEditorsForm) {
    RegistryKey key;
    // Open fails on a key that was never created; only Create makes it.
    EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, u"Software\\Test"));
    ASSERT_TRUE(key.Create(RegistryRoot::CurrentUser, u"Software\\Test"));
    EXPECT_TRUE(key.SetDword(u"Odometer", 2));
    EXPECT_TRUE(key.SetString(u"Path", u"C:\\x \"y\" \u00e9"));
    key.Close();
    // The parent key Software gets its own section before Software\Test. The DWORD is eight
    // lowercase hex digits, backslashes and quotes are escaped with a backslash, and the accented
    // letter is stored as UTF-8.
    EXPECT_EQ(HiveText(),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software]\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Test]\r\n"
              "\"Odometer\"=dword:00000002\r\n"
              "\"Path\"=\"C:\\\\x \\\"y\\\" \xc3\xa9\"\r\n");
    // Resetting the cache makes the reads below come from the file; reopening as SOFTWARE\test and
    // querying odometer shows that key and value names match without case.
    ResetRegistryCache();
    RegistryKey again;
    ASSERT_TRUE(again.Open(RegistryRoot::CurrentUser, u"SOFTWARE\\test"));
    uint32_t v = 0;
    std::u16string s;
    EXPECT_TRUE(again.QueryDword(u"odometer", v));
    EXPECT_EQ(v, 2u);
    EXPECT_TRUE(again.QueryString(u"Path", s));
    EXPECT_EQ(s, u"C:\\x \"y\" \u00e9");
    EXPECT_FALSE(again.QueryDword(u"Path", v));  // another type
    EXPECT_FALSE(again.QueryDword(u"Missing", v));
}

TEST_F(Registry, ReadsWhatTheRegistryEditorWrites) {
    const std::u16string body =
        u"\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\OLE\\Options]\r\n"
        u"\"Economy\"=dword:0000000a\r\n"
        u"; a comment\r\n"
        u"\"Blob\"=hex:01,02,\\\r\n  03\r\n"
        u"@=\"default\"\r\n";
    // The same body under three headers: UTF-16 with its mark, UTF-8 with the 5.00 header, and
    // REGEDIT4 ended by a bare LF.
    const std::pair<const char*, std::vector<uint8_t>> forms[] = {
        {"5.00 UTF-16", Utf16WithBom(u"Windows Registry Editor Version 5.00\r\n" + body)},
        {"5.00 UTF-8", Ascii("Windows Registry Editor Version 5.00\r\n" + ToUtf8(body))},
        {"REGEDIT4", Ascii("REGEDIT4\n" + ToUtf8(body))},
    };
    for (const auto& [name, bytes] : forms) {
        WriteHive(bytes);
        RegistryKey key;
        ASSERT_TRUE(key.Open(RegistryRoot::CurrentUser, u"Software\\Microsoft\\OLE\\Options")) << name;
        uint32_t v = 0;
        EXPECT_TRUE(key.QueryDword(u"Economy", v)) << name;
        // dword:0000000a is read as hex, giving 10.
        EXPECT_EQ(v, 10u) << name;
        // Values of other types survive a write.
        key.SetDword(u"Fuel", 1);
        key.Close();
        // Blob, split over two lines by a backslash, is written back on one line after the
        // SetDword.
        EXPECT_NE(HiveText().find("\"Blob\"=hex:01,02,03"), std::string::npos) << name;
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(Registry, WhatReadsWritesBackToTheSameValues) {
    const std::string head = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Options]\r\n";
    // Each body ends a hex value with a continuation at an edge: end of file, trailing spaces, a
    // blank line, or several lines.
    const std::pair<const char*, std::string> cases[] = {
        // A continuation with no line after it must not continue the value written after it.
        {"backslash at the end of the file", "\"Economy\"=dword:00000002\r\n\"Blob\"=hex:01,02,\\"},
        {"backslash before spaces at the end", "\"Economy\"=dword:00000002\r\n\"Blob\"=hex:01,02, \\  "},
        {"backslash before a blank line", "\"Blob\"=hex:01,02,\\\r\n\r\n\"Economy\"=dword:00000002\r\n"},
        {"continued over lines", "\"Blob\"=hex(7):41,00,\\\r\n  42,00,\\\r\n  00,00\r\n\"Economy\"=dword:00000002\r\n"},
    };
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        WriteHive(Ascii(head + body));
        std::string written;
        // Round 0 writes the file in the program's own form; round 1 must reproduce that text byte
        // for byte, so a read followed by a write of the written form changes nothing.
        for (int round = 0; round < 2; ++round) {
            RegistryKey key;
            ASSERT_TRUE(key.Open(RegistryRoot::CurrentUser, u"Options"));
            uint32_t economy = 0;
            EXPECT_TRUE(key.QueryDword(u"Economy", economy));
            EXPECT_EQ(economy, 2u);
            key.SetDword(u"Economy", economy);  // a change of nothing, to have it written
            key.Close();
            if (round == 1) {
                EXPECT_EQ(HiveText(), written);
            }
            written = HiveText();
            ResetRegistryCache();
        }
        // Rewriting the text directly gives the same result as going through keys.
        EXPECT_EQ(RewriteRegistryText(Ascii(written), RegistryRoot::CurrentUser), written);
        EXPECT_TRUE(messages.empty());
    }
    // A lone surrogate of a UTF-16 file has no UTF-8 form: it reads as what it is written as.
    const std::u16string lone = u"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Options]\r\n\"S\"=\"a" +
                                std::u16string(1, char16_t(0xD800)) + u"b\"\r\n";
    WriteHive(Utf16WithBom(lone));
    RegistryKey key;
    ASSERT_TRUE(key.Open(RegistryRoot::CurrentUser, u"Options"));
    std::u16string text;
    ASSERT_TRUE(key.QueryString(u"S", text));
    // The lone surrogate reads as U+FFFD between a and b.
    EXPECT_EQ(text, u"a\uFFFDb");
    const auto written = RewriteRegistryText(Utf16WithBom(lone), RegistryRoot::CurrentUser);
    ASSERT_TRUE(written);
    // The rewritten UTF-16 file, read back as plain bytes, rewrites to itself.
    EXPECT_EQ(RewriteRegistryText(Ascii(*written), RegistryRoot::CurrentUser), written);
}

TEST_F(Registry, ADamagedFileIsKeptAndReported) {
    const std::vector<uint8_t> damaged =
        Ascii("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\X]\r\ngarbage\r\n");
    WriteHive(damaged);
    // The program's words are its own (tests/vehicles/settings_test.cpp); these name what
    // the registry reports.
    std::vector<RegistryTrouble> troubles;
    // The hook records each report and returns its detail as the text of the message.
    SetRegistryTroubleMessage([&](const RegistryTrouble& t) {
        troubles.push_back(t);
        return t.detail;
    });
    answers.push_back(IDOK);
    RegistryKey key;
    // The unparseable line makes Open fail; exactly one message and one KeptAside trouble follow,
    // and the file is moved to its name plus .damaged with its bytes unchanged.
    EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, u"X"));
    SetRegistryTroubleMessage(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(ToUtf8(messages[0]).find("HKEY_CURRENT_USER.reg.damaged"), std::string::npos);
    ASSERT_EQ(troubles.size(), 1u);
    EXPECT_EQ(troubles[0].kind, RegistryTrouble::Kind::KeptAside);
    EXPECT_EQ(troubles[0].file, RegistryFile(RegistryRoot::CurrentUser));
    auto kept = RegistryFile(RegistryRoot::CurrentUser);
    kept += ".damaged";
    EXPECT_EQ(ReadBytes(kept), damaged);
    // The settings start anew beside the kept file.
    ASSERT_TRUE(key.Create(RegistryRoot::CurrentUser, u"X"));
    key.SetDword(u"a", 1);
    key.Close();
    EXPECT_EQ(ReadBytes(kept), damaged);
    EXPECT_NE(HiveText().find("\"a\"=dword:00000001"), std::string::npos);
}

}  // namespace
