// Text files: every line ending read, any bytes back as they came in their encoding (a byte
// order mark, another code page, UTF-16 profile files), and rewritten lines read back as written.
#include "platform/FileCommit.h"
#include "platform/FileReading.h"
#include "platform/TextEncodings.h"
#include "fixtures/FileSysTree.h"

#include <gtest/gtest.h>

using namespace FileSys;

namespace {

TEST_F(FileSysTest, ReadLinesAcceptsEveryLineEnding)
{
    const struct {
        QByteArray Bytes;
        QStringList Lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) {
        Make("lines.txt", c.Bytes);
        QStringList lines{"stale"};
        ASSERT_TRUE(ReadLines(P("LINES.txt"), lines));
        EXPECT_EQ(lines, c.Lines) << c.Bytes.toStdString();
    }
    QStringList lines;
    QString error;
    EXPECT_FALSE(ReadLines(P("absent.txt"), lines, nullptr, &error));
    EXPECT_TRUE(error.contains("absent.txt")) << error.toStdString();
}

TEST_F(FileSysTest, AnyBytesSurviveALoadAndSaveInTheirEncoding)
{
    const QByteArray cases[] = {
        "caf\xe9 cr\xe8me\r\n\xff\xfe\r\n",             // Latin-1 / another code page
        "caf\xc3\xa9\r\n\xe2\x82\xac\r\n",              // UTF-8
        "\xef\xbb\xbf" "bom first\r\n",                 // UTF-8 with a byte order mark
    };
    for (const QByteArray& bytes : cases) {
        Make("text.cfg", bytes);
        QStringList lines;
        TEncoding encoding;
        ASSERT_TRUE(ReadLines(P("text.cfg"), lines, &encoding));
        ASSERT_TRUE(WriteLines(P("text.cfg"), lines, encoding));
        EXPECT_EQ(Bytes("text.cfg"), bytes);
    }
    // Latin-1 cannot hold the euro sign: the file becomes UTF-8 rather than losing it.
    ASSERT_TRUE(WriteLines(P("euro.txt"), {QString::fromUtf8("\xe2\x82\xac")}, TEncoding::Latin1));
    EXPECT_EQ(Bytes("euro.txt"), QByteArray("\xe2\x82\xac\r\n"));
}

TEST_F(FileSysTest, MarksAndCodePagesDecodeAndEncodeBackToTheSameBytes)
{
    const QString mark(QChar(0xFEFF));
    const struct {
        QByteArray Bytes;
        QString Text;
        TEncoding Encoding;
    } cases[] = {
        // The mark before a name typed in another code page is still no part of the text.
        {"\xef\xbb\xbf[Default]\r\nnom=Caf\xe9", QString::fromLatin1("[Default]\r\nnom=Caf\xe9"),
         TEncoding::Latin1Bom},
        // Only the first of two marks is the file's; the second is text.
        {"\xef\xbb\xbf\xef\xbb\xbfx", mark + "x", TEncoding::Utf8Bom},
        {"\xef\xbb\xbf", "", TEncoding::Utf8Bom},
        {"\xef\xbb", QString::fromLatin1("\xef\xbb"), TEncoding::Latin1},
        {QByteArray("a\0b", 3), QString("a") + QChar(0) + "b", TEncoding::Utf8},
        {"\xed\xa0\x80", QString::fromLatin1("\xed\xa0\x80"), TEncoding::Latin1},   // a lone surrogate
        {"\xc0\xaf", QString::fromLatin1("\xc0\xaf"), TEncoding::Latin1},           // overlong "/"
        {"\xf4\x90\x80\x80", QString::fromLatin1("\xf4\x90\x80\x80"), TEncoding::Latin1},
        // UTF-16 after its mark, as a Windows editor saves "Unicode": little and big endian, the
        // mark alone, a second mark as text, a lone surrogate kept as it stands.
        {QByteArray("\xff\xfe[\0A\0]\0\r\0\n\0\xe9\0\xac\x20", 16), QString::fromUtf8("[A]\r\n\xc3\xa9\xe2\x82\xac"),
         TEncoding::Utf16Le},
        {QByteArray("\xfe\xff\0[\0A\0]\0\xe9", 10), QString::fromUtf8("[A]\xc3\xa9"), TEncoding::Utf16Be},
        {"\xff\xfe", "", TEncoding::Utf16Le},
        {QByteArray("\xff\xfe\xff\xfex\0", 6), mark + "x", TEncoding::Utf16Le},
        {QByteArray("\xff\xfe\x00\xd8", 4), QString(QChar(0xD800)), TEncoding::Utf16Le},
    };
    for (const auto& c : cases) {
        TEncoding encoding;
        EXPECT_EQ(DecodeProfile(c.Bytes, &encoding), c.Text) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(encoding, c.Encoding) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(Encode(DecodeProfile(c.Bytes, &encoding), encoding), c.Bytes) << c.Bytes.toHex().toStdString();
        // Any other file is read as the bytes it is: the game reads no UTF-16.
        const bool utf16 = c.Encoding == TEncoding::Utf16Le || c.Encoding == TEncoding::Utf16Be;
        const QString asBytes = Decode(c.Bytes, &encoding);
        EXPECT_EQ(Encode(asBytes, encoding), c.Bytes) << c.Bytes.toHex().toStdString();
        EXPECT_FALSE(encoding == TEncoding::Utf16Le || encoding == TEncoding::Utf16Be) << c.Bytes.toHex().toStdString();
        if (!utf16) {
            EXPECT_EQ(Decode(c.Bytes), c.Text) << c.Bytes.toHex().toStdString();
        }
    }
    // The mark alone makes a profile file UTF-16, whatever its length: an odd last byte is a code
    // unit completed by a NUL, kept as text, so a save that makes the length even reads the same.
    TEncoding encoding;
    EXPECT_EQ(DecodeProfile("\xff\xfe" "ABC", &encoding), QString(QChar(0x4241)) + QChar(0x43));
    EXPECT_EQ(encoding, TEncoding::Utf16Le);
    EXPECT_EQ(Encode(DecodeProfile("\xff\xfe" "ABC"), encoding), QByteArray("\xff\xfe" "ABC\0", 6));
    EXPECT_EQ(DecodeProfile(QByteArray("\xff\xfe" "ABC\0", 6)), DecodeProfile("\xff\xfe" "ABC"));
    EXPECT_EQ(DecodeProfile("\xfe\xff" "C", &encoding), QString(QChar(0x4300)));
    EXPECT_EQ(encoding, TEncoding::Utf16Be);
}

TEST_F(FileSysTest, RewrittenLinesReadBackAsWritten)
{
    // Latin-1 text whose bytes happen to be valid UTF-8 ("\xc3\xa9" read in another code page)
    // would come back as other text: it is written as UTF-8 instead.
    const QStringList latin{QString::fromLatin1("caf\xc3\xa9"), "plain"};
    ASSERT_TRUE(WriteLines(P("memo.txt"), latin, TEncoding::Latin1));
    QStringList lines;
    ASSERT_TRUE(ReadLines(P("memo.txt"), lines));
    EXPECT_EQ(lines, latin);
    // Text that begins with a mark keeps it as text.
    const QStringList marked{QString(QChar(0xFEFF)) + "x"};
    for (TEncoding e : {TEncoding::Utf8, TEncoding::Latin1, TEncoding::Utf8Bom}) {
        ASSERT_TRUE(WriteLines(P("marked.txt"), marked, e));
        ASSERT_TRUE(ReadLines(P("marked.txt"), lines));
        EXPECT_EQ(lines, marked) << int(e);
    }
    // A file that stays in its code page keeps its bytes.
    ASSERT_TRUE(WriteLines(P("latin.txt"), {QString::fromLatin1("Jos\xe9")}, TEncoding::Latin1Bom));
    EXPECT_EQ(Bytes("latin.txt"), QByteArray("\xef\xbb\xbfJos\xe9\r\n"));
}

} // namespace
