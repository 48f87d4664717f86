#pragma once
// The commands of a .cfg file as the engine runs them, for every reader and writer of such a
// file: the launch's filter of listenserver.cfg/server.cfg, the game.cfg readers of the mod
// windows, and The Gathering's multiplayer.cfg writer, which keeps the user's own commands. One
// split for all, so that what a window reads is what the engine ran and what a writer replaces
// is what the window read.
//
// Only LF ends a line (a CR is a blank inside it). ";" ends a command unless it stands inside
// double quotes, and a command longer than CommandMax is cut there. Its words: every unit up to
// 0x20 and from 0x80 up is a blank (the engine compares signed chars with the space, so each byte
// of a letter beyond ASCII is one), a double-quoted word runs to the next double quote, "//"
// where a word would start ends the command, and { } ( ) ' , : are words of their own. A double
// quote ends a bare word too, which errs on the side of a command being seen.
//
// Each routine takes a file's bytes (QByteArray) or its decoded text (QString), with the same
// rules for both: a unit beyond ASCII is a blank either way.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace CfgCommands {

// The longest command the engine runs; the unit after it is dropped and the rest of the text
// runs as the next command.
constexpr qsizetype CommandMax = 1023;
// The engine keeps at most this many words of a command.
constexpr int MaxTokens = 80;

// A blank to the engine's tokenizer.
inline bool IsBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u >= 0x80;
}
inline bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20 || c.unicode() >= 0x80;
}

// The commands of one line (without its line end), in order; empty ones (";;") included.
template <class TText>
QList<TText> Split(const TText& line);

// The words of one command, at most limit of them.
template <class TText>
QList<TText> Tokens(const TText& command, int limit = MaxTokens);

// Where a word of a command lies: [Start, End) holds it with its double quotes, if any.
struct TWordSpan {
    qsizetype Start = 0;
    qsizetype End = 0;
};
// The places of the words Tokens gives, in order.
QList<TWordSpan> WordSpans(const QString& command, int limit = MaxTokens);

// The lines of a file's text as the engine reads them: split at LF, a CR before it dropped.
QStringList Lines(const QString& text);

// What a command sets: its first word and the word after it ("" when there is none). name is ""
// for a command of no words (a comment, blanks).
void NameAndValue(const QString& command, QString& name, QString& value);

// The line with every command named name (case-sensitively) that sets another value than value
// made to set it: its name and old value replaced by name, a blank and value, while what stands
// before and after them (blanks, a comment) and every other command of the line stay as they
// were, byte for byte. A command that sets value already stays as it is. value is written as
// given (quoted where it must be). found, when given, is set when the line holds a command of
// that name that it renews or that sets value already; a command the engine's length limit cuts
// (or would cut with the new value) is left as it is and not counted.
QString WithValue(const QString& line, const QString& name, const QString& value, bool* found = nullptr);

} // namespace CfgCommands
