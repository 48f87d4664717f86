#pragma once
// The encodings text files come in (UTF-8, Latin-1 of another code page, with or without a byte
// order mark, UTF-16 profile files), the line splitter every reader shares, and the bytes each
// encoding gives back, so a file read and written again keeps its bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace FileSys {

// Utf8Bom: UTF-8 that began with a byte order mark; the mark is not part of the text and is
// written back when the same encoding is passed to a writer. Latin1Bom: a file that begins with
// the mark but whose rest is not UTF-8 (a name typed in another code page): the rest is read as
// Latin-1, and the mark is neither part of the text nor lost. Utf16Le, Utf16Be: UTF-16 after
// its mark (FF FE, FE FF), what a Windows editor saves as "Unicode" and the Windows profile
// functions read and write as such; the mark is not part of the text and is always written back.
enum class TEncoding { Utf8, Latin1, Utf8Bom, Latin1Bom, Utf16Le, Utf16Be };

// True for the encodings that read the rest of the file as Latin-1.
bool IsLatin1(TEncoding encoding);
// The same encoding without the byte order mark (Utf8Bom -> Utf8, Latin1Bom -> Latin1). UTF-16
// is only read with its mark, so it keeps it.
TEncoding WithoutMark(TEncoding encoding);
// True for the encodings whose files begin with a byte order mark.
bool HasMark(TEncoding encoding);
// True when text written in encoding reads back as exactly that text: every character fits
// the encoding and the bytes are not taken for another one (Latin-1 bytes that happen to be
// valid UTF-8 would read back as UTF-8).
bool ReadsBackAs(const QString& text, TEncoding encoding);

// Splits text into lines the way ReadLines does (CR LF, LF, CR; a last line without an ending
// counts; no line for a final ending).
QStringList SplitLines(const QString& text);
// Calls take(start, size, endSize) for each line of text (of a QString or of raw bytes) as
// SplitLines finds them: where it starts, its length, and the length of its end (0 for a last
// line without one).
template <class TText, class TTake>
void ForEachLine(const TText& text, TTake&& take)
{
    using TUnit = typename TText::value_type;
    const TUnit cr = TUnit(u'\r');
    const TUnit lf = TUnit(u'\n');
    const qsizetype n = text.size();
    // The next of each end, found by the library's search rather than unit by unit.
    qsizetype nextCr = text.indexOf(cr);
    qsizetype nextLf = text.indexOf(lf);
    qsizetype start = 0;
    while (nextCr >= 0 || nextLf >= 0) {
        const qsizetype i = nextCr < 0 ? nextLf : nextLf < 0 ? nextCr : std::min(nextCr, nextLf);
        const qsizetype endSize = i == nextCr && nextLf == i + 1 ? 2 : 1;
        take(start, i - start, endSize);
        start = i + endSize;
        if (nextCr >= 0 && nextCr < start)
            nextCr = text.indexOf(cr, start);
        if (nextLf >= 0 && nextLf < start)
            nextLf = text.indexOf(lf, start);
    }
    if (start < n)
        take(start, n - start, qsizetype(0));
}
// The same lines (of a QString or of raw bytes), each with the end it had in ends ("\r\n",
// "\n", "\r", or empty for a last line without one): a rewrite that leaves a line alone gives
// it back byte for byte.
template <class TText>
void SplitKeepingEnds(const TText& text, QList<TText>& lines, QList<TText>& ends)
{
    ForEachLine(text, [&](qsizetype start, qsizetype size, qsizetype endSize) {
        lines.append(text.mid(start, size));
        ends.append(text.mid(start + size, endSize));
    });
}
// The text of a file's bytes: UTF-8 when they are valid UTF-8, otherwise Latin-1. One leading
// byte order mark is not part of the text (Utf8Bom, Latin1Bom); a second one is.
// Encode(Decode(b, &e), e) == b for any bytes. The game reads its files byte by byte, so a
// file that merely begins like a UTF-16 mark is still read as the bytes it is.
QString Decode(const QByteArray& bytes, TEncoding* encoding = nullptr);
// A profile file's text, as the Windows profile functions read it: UTF-16 after a UTF-16 mark
// (Utf16Le, Utf16Be; the mark is not part of the text), otherwise as Decode reads it. UTF-16
// code units are taken as they stand, a lone surrogate too, so Encode(DecodeProfile(b, &e), e)
// == b for any bytes but a UTF-16 file of odd length, whose last byte reads as a code unit
// completed by a NUL (and so is written back with that NUL).
QString DecodeProfile(const QByteArray& bytes, TEncoding* encoding = nullptr);
// Text as bytes of the encoding; Latin-1 that cannot hold a character falls back to UTF-8 (the
// mark, when the encoding has one, stays).
QByteArray Encode(const QString& text, TEncoding encoding);

} // namespace FileSys
