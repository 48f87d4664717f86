#include "TextEncodings.h"

#include <QStringDecoder>

namespace FileSys {

namespace {

// The UTF-16 code unit at bytes[at] and bytes[at + 1].
char16_t Utf16Unit(const char* at, bool littleEndian)
{
    const auto first = static_cast<unsigned char>(at[0]);
    const auto second = static_cast<unsigned char>(at[1]);
    return littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second);
}

} // namespace

QString DecodeProfile(const QByteArray& bytes, TEncoding* encoding)
{
    // UTF-16 after its mark, as the Windows profile functions take such a file, whatever its
    // length: a rule that also asked for whole code units would read a file differently once a
    // save changed its length. Every code unit is kept as it stands (a lone surrogate too, which
    // a decoder would replace), so the text encodes back to the same bytes; a last odd byte is
    // read as a code unit completed by a NUL, so it is kept as text and not dropped.
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (!littleEndian && !bytes.startsWith("\xFE\xFF"))
        return Decode(bytes, encoding);
    QString text((bytes.size() - 1) / 2, Qt::Uninitialized);
    char16_t* unit = reinterpret_cast<char16_t*>(text.data());
    qsizetype at = 2;
    for (; at + 1 < bytes.size(); at += 2)
        *unit++ = Utf16Unit(bytes.constData() + at, littleEndian);
    if (at < bytes.size()) {
        const char last[2] = {bytes[at], '\0'};
        *unit++ = Utf16Unit(last, littleEndian);
    }
    if (encoding)
        *encoding = littleEndian ? TEncoding::Utf16Le : TEncoding::Utf16Be;
    return text;
}

QString Decode(const QByteArray& bytes, TEncoding* encoding)
{
    // Exactly one mark is taken off: the decoder is told to keep any further one as text, so
    // each load and save of a file with two marks keeps both.
    const bool mark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = mark ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(body);
    TEncoding found = mark ? TEncoding::Utf8Bom : TEncoding::Utf8;
    if (decoder.hasError()) {
        // Another code page. The mark still is no part of the text: left in, it would hide
        // the first section of a profile file behind three odd characters.
        found = mark ? TEncoding::Latin1Bom : TEncoding::Latin1;
        text = QString::fromLatin1(body);
    }
    if (encoding)
        *encoding = found;
    return text;
}

bool IsLatin1(TEncoding encoding)
{
    return encoding == TEncoding::Latin1 || encoding == TEncoding::Latin1Bom;
}

TEncoding WithoutMark(TEncoding encoding)
{
    switch (encoding) {
    case TEncoding::Utf8Bom:
        return TEncoding::Utf8;
    case TEncoding::Latin1Bom:
        return TEncoding::Latin1;
    case TEncoding::Utf8:
    case TEncoding::Latin1:
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
        break;
    }
    return encoding;
}

bool HasMark(TEncoding encoding)
{
    return encoding != TEncoding::Utf8 && encoding != TEncoding::Latin1;
}

bool ReadsBackAs(const QString& text, TEncoding encoding)
{
    switch (encoding) {
    case TEncoding::Utf8Bom:
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
        return true;   // these hold every character, and a mark after the first stays text
    case TEncoding::Utf8:
        // Written without a mark of its own, a mark at the front would be taken for one.
        return !text.startsWith(QChar(0xFEFF));
    case TEncoding::Latin1:
    case TEncoding::Latin1Bom:
        break;
    }
    bool wide = false;
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
        wide = wide || c.unicode() >= 0x80;
    }
    // Plain ASCII reads back the same in any of them; other bytes only while they are not
    // valid UTF-8 as a whole (and do not begin like a mark).
    return !wide || Decode(Encode(text, encoding)) == text;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    ForEachLine(text, [&](qsizetype start, qsizetype size, qsizetype) { lines.append(text.mid(start, size)); });
    return lines;
}

QByteArray Encode(const QString& text, TEncoding encoding)
{
    if (encoding == TEncoding::Utf16Le || encoding == TEncoding::Utf16Be) {
        const bool littleEndian = encoding == TEncoding::Utf16Le;
        QByteArray bytes(2 * (text.size() + 1), Qt::Uninitialized);
        char* out = bytes.data();
        const auto put = [&out, littleEndian](char16_t unit) {
            *out++ = char(littleEndian ? unit & 0xFF : unit >> 8);
            *out++ = char(littleEndian ? unit >> 8 : unit & 0xFF);
        };
        put(0xFEFF);
        for (const QChar c : text)
            put(c.unicode());
        return bytes;
    }
    const bool mark = encoding == TEncoding::Utf8Bom || encoding == TEncoding::Latin1Bom;
    QByteArray bytes = mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    if (IsLatin1(encoding)) {
        bool holds = true;
        for (QChar c : text)
            holds = holds && c.unicode() <= 0xFF;
        // Where Latin-1 cannot hold a character, every character is kept rather than one lost.
        return bytes + (holds ? text.toLatin1() : text.toUtf8());
    }
    return bytes + text.toUtf8();
}

} // namespace FileSys
